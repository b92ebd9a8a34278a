# The front door: the presets in CMakePresets.json do the work.
.PHONY: run build test test-release test-asan clean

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

clean:
	rm -rf build
