# The front door: the presets in CMakePresets.json do the work.
.PHONY: run build test test-release test-asan bench fuzz install package cross clean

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
