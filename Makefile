# The front door: the presets in CMakePresets.json do the work.
.PHONY: run build test test-release test-asan lint format format-check bench fuzz install package cross clean

# As many build and test jobs as the machine has processors, unless set already.
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(shell nproc 2>/dev/null || echo 2)
export CTEST_PARALLEL_LEVEL ?= $(CMAKE_BUILD_PARALLEL_LEVEL)

run: build
	@./build/release/prosta

build:
	@[ -f build/release/CMakeCache.txt ] || cmake --preset release
	@cmake --build --preset release

test: test-release test-asan

test-release:
	@[ -f build/release/CMakeCache.txt ] || cmake --preset release
	cmake --build --preset release
	ctest --preset release

test-asan:
	@[ -f build/asan/CMakeCache.txt ] || cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# The format check, then clang-tidy on the program's sources with the release
# build's compile commands.
lint: format-check
	@[ -f build/release/CMakeCache.txt ] || cmake --preset release
	clang-tidy -p build/release --quiet $$(git ls-files 'src/*.cpp' | grep -v '^src/platform/win32')

SOURCES = $$(git ls-files '*.cpp' '*.h' '*.c')

format:
	clang-format -i $(SOURCES)

format-check:
	clang-format --dry-run --Werror $(SOURCES)

# Benchmarks beside the standard library's conversions.
bench:
	@[ -f build/bench/CMakeCache.txt ] || cmake --preset bench
	cmake --build --preset bench
	./build/bench/bench/prosta_bench

# A short run of every fuzz target from its corpus.
fuzz:
	./.ci/fuzz-smoke

install: build
	cmake --install build/release $(if $(PREFIX),--prefix $(PREFIX))

package: build
	cd build/release && cpack

# Builds and tests for the other targets.
cross:
	./.ci/cross

clean:
	rm -rf build
