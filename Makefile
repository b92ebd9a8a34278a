# The front door: the presets in CMakePresets.json do the work.
.PHONY: run program build test test-release test-asan test-web web web-screenshot lint format format-check bench fuzz install uninstall package cross clean

# As many build and test jobs as the machine has processors, unless set already.
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(shell nproc 2>/dev/null || echo 2)
export CTEST_PARALLEL_LEVEL ?= $(CMAKE_BUILD_PARALLEL_LEVEL)

run: program
	@./build/program/prosta

# The program alone: no tests, no GoogleTest, and no build chatter.
program:
	@./tools/build-quietly program

# The optimised build with its tests.
build:
	@./tools/check-tools test
	@[ -f build/release/Makefile ] || cmake --preset release
	@cmake --build --preset release

test: test-release test-asan test-web

test-release:
	@./tools/check-tools test
	@[ -f build/release/Makefile ] || cmake --preset release
	cmake --build --preset release
	ctest --preset release

test-asan:
	@./tools/check-tools test
	@[ -f build/asan/Makefile ] || cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# The web page: one file, build/web/prosta.html, that opens from the disk.
web:
	@./tools/check-tools web
	@[ -f build/web/Makefile ] || cmake --preset web
	@cmake --build --preset web

# The page's module under node and the page in headless Chromium, compared
# with the native program of build/release; skipped, with one line saying
# what to install, where emscripten or node is missing. playwright-core comes
# from package-lock.json (npm ci); it drives the system's Chromium and
# downloads no browser.
test-web:
	@./tools/check-tools web-tests || exit 0; \
	  $(MAKE) --no-print-directory web && \
	  { [ -d node_modules/playwright-core ] || ! command -v npm >/dev/null || npm ci --no-audit --no-fund; } && \
	  { [ -x build/release/prosta-batch ] || { { [ -f build/release/Makefile ] || cmake --preset release; } && \
	    cmake --build --preset release --target prosta-batch; }; } && \
	  ctest --preset web

# The picture of the page at phone width in the README, taken by the browser test.
web-screenshot: web
	PROSTA_WEB_SCREENSHOT=$(CURDIR)/docs/web-phone.png ctest --preset web -R '^web_browser$$'

# The format check, then clang-tidy on the program's sources with the release
# build's compile commands (the Windows and web variants are not in them).
lint: format-check
	@./tools/check-tools lint
	@if git grep -n -E 'std::(bit_cast|ranges::)' -- src; then \
	  echo "lint: the web build's library (libc++ 13) has neither std::bit_cast nor the std::ranges algorithms: use numeric/double_bits.h and the iterator forms"; \
	  exit 1; fi
	@[ -f build/release/Makefile ] || cmake --preset release
	clang-tidy -p build/release --quiet $$(git ls-files 'src/*.cpp' | grep -v '^src/platform/win32\|^src/platform/web_\|^src/web/')

SOURCES = $$(git ls-files '*.cpp' '*.h' '*.c')

format:
	clang-format -i $(SOURCES)

format-check:
	@./tools/check-tools format
	clang-format --dry-run --Werror $(SOURCES)

# Benchmarks beside the standard library's conversions.
bench:
	@[ -f build/bench/CMakeCache.txt ] || cmake --preset bench
	cmake --build --preset bench
	./build/bench/bench/prosta_bench
	./build/bench/bench/prosta_batch_bench

# A short run of every fuzz target from its corpus.
fuzz:
	./.ci/fuzz-smoke

# What `make install` put in place is recorded apart from the build tree's own
# manifest, which every installation and package rewrites.
INSTALL_RECORD := build/program/installed.txt

install: program
	@cmake -D BUILD_DIR=build/program -D RECORD=$(INSTALL_RECORD) $(if $(PREFIX),-D PREFIX=$(PREFIX)) \
	  -P cmake/install-recorded.cmake

uninstall:
	@cmake -D RECORD=$(INSTALL_RECORD) -P cmake/uninstall.cmake

package: program
	cd build/program && cpack

# Builds and tests for the other targets.
cross:
	./.ci/cross

clean:
	rm -rf build
