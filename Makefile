# Developer entry points; CMake does the real work in build*/ folders.
MAKEFLAGS += --no-print-directory
NPROC  := $(shell nproc)
CMAKE  ?= cmake
CTEST  ?= ctest
ARGS   ?=
BOARD  ?=
PREFIX ?= /usr/local

BUILD       := build
BUILD_ASAN  := build-asan
BUILD_BENCH := build-bench
BUILD_WEB   := build-web
BUILD_FUZZ  := build-fuzz
FUZZ_SECONDS ?= 60
SOAK_TRIALS  ?= 1000
CLUSTER_ROUNDS ?= 20
STAMP       := .bootstrap-stamp
# The project's names live in cmake/ProjectInfo.cmake; the Makefile reads the app id there.
APP_ID      := $(shell sed -n 's/^set(TEPORA_APP_ID "\(.*\)")$$/\1/p' cmake/ProjectInfo.cmake)

# Window tests need an X server: use a private Xvfb when none is around.
XRUN := $(if $(DISPLAY),,xvfb-run -a)

SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

FORMAT_DIRS := $(wildcard src tests bench tools)

.PHONY: all bootstrap build build-asan build-bench build-fuzz run test bench fuzz soak cluster-soak install package web format clean

all: build

# Re-run the package check only when the script changed or the stamp is gone.
$(STAMP): scripts/bootstrap
	scripts/bootstrap
	@touch $@

bootstrap: $(STAMP)

build:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	$(CMAKE) --build $(BUILD) -j$(NPROC)

build-asan:
	$(CMAKE) -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DTEPORA_SANITIZE=ON
	$(CMAKE) --build $(BUILD_ASAN) -j$(NPROC)

build-bench:
	$(CMAKE) -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DTEPORA_BENCH=ON -DTEPORA_TESTS=OFF
	$(CMAKE) --build $(BUILD_BENCH) -j$(NPROC)

# libFuzzer needs clang; the whole code base is built with it, with coverage hooks and sanitizers.
# clang 19: clang 14's back end fails on our coroutines with coverage hooks and UBSan together.
FUZZ_CC  ?= clang-19
FUZZ_CXX ?= clang++-19
build-fuzz:
	CC=$(FUZZ_CC) CXX=$(FUZZ_CXX) $(CMAKE) -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEPORA_FUZZ=ON -DTEPORA_TESTS=OFF
	$(CMAKE) --build $(BUILD_FUZZ) -j$(NPROC)

run: bootstrap
	$(MAKE) build
	@if [ -x $(BUILD)/tepora ]; then \
	  $(BUILD)/tepora $(ARGS); \
	else \
	  echo "$(BUILD)/tepora has not been built yet (no app target)"; exit 1; \
	fi

test: bootstrap
	$(MAKE) build
	$(MAKE) build-asan
	@# A WebAssembly build, once made, is kept current: the tests compare it with this one.
	@if [ -f $(BUILD_WEB)/CMakeCache.txt ]; then $(CMAKE) --build $(BUILD_WEB) -j$(NPROC); fi
	@# Both suites run even when the first fails, so that one run shows every failure.
	@# A failed test runs once more (the browser tests wait on Chromium's own timing, which a
	@# fully loaded machine stretches); a second failure still fails, and both show in the log.
	@status=0; \
	(set -x; cd $(BUILD) && $(XRUN) $(CTEST) --output-on-failure --repeat until-pass:2 -j$(NPROC)) || status=1; \
	(set -x; cd $(BUILD_ASAN) && $(SANITIZER_ENV) $(XRUN) $(CTEST) --output-on-failure --repeat until-pass:2 -j$(NPROC)) || status=1; \
	exit $$status

# The game, its menu entry, icons, metainfo and man pages under PREFIX (DESTDIR works too),
# with stripped programs. It installs what `make build` built and builds nothing: run as
# root (sudo make install), a build would leave root-owned files in the build folder.
install:
	@if [ ! -x $(BUILD)/tepora ]; then \
	  echo "install: $(BUILD)/tepora is not built; run 'make build' first (as yourself, not as root)"; \
	  exit 1; \
	fi
	$(CMAKE) --install $(BUILD) --prefix $(PREFIX) --strip
	@# cmake --install lists what it installed in the build folder: keep it its owner's.
	@chown --reference=$(BUILD) $(BUILD)/install_manifest.txt 2>/dev/null || true

# A Debian package in build/ (tepora_<version>_<arch>.deb).
package: bootstrap
	$(MAKE) build
	cd $(BUILD) && cpack

bench: bootstrap
	$(MAKE) build-bench
	@set -e; found=0; \
	for b in $(BUILD_BENCH)/benchmarks/*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  found=1; echo "== $$b"; "$$b"; \
	done; \
	[ $$found -eq 1 ] || { echo "no benchmarks built"; exit 1; }
	@# The browser's frame against the desktop's, once a WebAssembly build has been made.
	@if [ -f $(BUILD_WEB)/CMakeCache.txt ]; then \
	  $(CMAKE) --build $(BUILD_WEB) -j$(NPROC) && \
	  $(CMAKE) --build $(BUILD_WEB) --target tepora-pour-frames -j$(NPROC) && \
	  echo "== the browser's frame against the desktop's (bench/frame/frame-ratio.mjs)" && \
	  node bench/frame/frame-ratio.mjs $(BUILD_BENCH) $(BUILD_WEB) $(BUILD_BENCH)/tepora-scores; \
	else \
	  echo "== the browser's frame: skipped, no $(BUILD_WEB) (make web)"; \
	fi
	scripts/bootstrap-bench
	@echo "== tepora-scores against nginx and Redis (wrk, loopback)"
	bench/load/service-load $(BUILD_BENCH)/tepora-scores

# Each fuzz target for FUZZ_SECONDS; prints executions and crashes per target.
fuzz: bootstrap
	$(MAKE) build-fuzz
	scripts/run-fuzz $(BUILD_FUZZ) $(FUZZ_SECONDS)

# SOAK_TRIALS kill-and-restart trials of the headless game on one data folder.
soak: bootstrap
	$(MAKE) build
	tools/kill-soak --game $(BUILD)/tepora --trials $(SOAK_TRIALS)

# CLUSTER_ROUNDS rounds of the leaderboard cluster under faults: an instance and the
# PostgreSQL primary killed, the standby promoted, no acknowledged score lost.
cluster-soak: bootstrap
	$(MAKE) build
	tests/cluster/failover $(BUILD)/tepora-scores $(BUILD)/tests/tepora-cluster-client $(CLUSTER_ROUNDS)

# The WebAssembly form of the game (build-web/tepora.wasm), with its own toolchain, and
# the browser page alone in build-web/site/, the folder to serve: the page, its module,
# its picture pack (drawn by the desktop build's tepora-pack), the desktop build's icons,
# and compressed copies of each.
# BOARD=PUBLIC:PRIVATE builds in the codes of the board that tepora-scores serves beside it.
web: bootstrap
	scripts/bootstrap-web
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	$(CMAKE) --build $(BUILD) --target tepora-pack tepora_icons -j$(NPROC)
	$(CMAKE) -S . -B $(BUILD_WEB) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DTEPORA_PACK_TOOL=$(CURDIR)/$(BUILD)/tepora-pack -DTEPORA_BOARD=$(BOARD) \
	  -DTEPORA_WEB_ICONS=$(CURDIR)/$(BUILD)/dist/icons/hicolor -DTEPORA_WEB_APP_ID=$(APP_ID)
	$(CMAKE) --build $(BUILD_WEB) -j$(NPROC)
	@echo "web: serve it with $(BUILD)/tepora-scores --web-root $(BUILD_WEB)/site --board PUBLIC:PRIVATE"

format:
	find $(FORMAT_DIRS) -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 \
	  | xargs -0 -r clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_BENCH) $(BUILD_WEB) $(BUILD_FUZZ) $(STAMP)
