# The commands of the README. Each installs what is missing, configures and builds first.
PACKAGES := cmake make g++ pkg-config clang-format googletest libgtest-dev libpng-dev desktop-file-utils man-db dpkg-dev \
            libsdl2-dev libx11-dev xvfb xdotool x11-apps
WERROR ?= OFF
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_SECONDS ?= 600
SOAK_EVENTS ?= 3000
SOAK_SECONDS ?= 30
SOAK_SEED ?= 19930401

.PHONY: all deps test build clean golden install deb screenshot web serve web-test run bench \
        asan fuzz soak

all: build

deps:
	@tools/ensure-packages $(PACKAGES)

build: deps
	cmake --preset debug -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS)

test: build
	@if [ -d build-web ]; then $(MAKE) --no-print-directory web-test WERROR=$(WERROR); fi
	ctest --preset debug

# Writes the start-up screen's golden image again, after an intended change of the screen.
golden: deps
	cmake --preset debug -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS) --target write_startup_golden
	build/debug/tests/screen/write_startup_golden tests/golden/startup.png

# Installs the optimised build under PREFIX: the executable, menu entry, icons and manual page.
install: deps
	cmake --preset release -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS)
	cmake --install build/release --prefix $(PREFIX)

# Builds the Debian package into build/deb/.
deb: deps
	cmake --preset release -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB -B $(CURDIR)/build/deb
	@ls build/deb/*.deb

# Renders docs/screenshot.png from a scripted session of the editor on the headless host.
screenshot: deps
	cmake --preset debug -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS) --target make_screenshot
	build/debug/tools/make_screenshot docs/screenshot.png

# The editor as a web page in build-web/: index.html, cursor-editor.js and .wasm.
web:
	@tools/ensure-packages emscripten
	$(MAKE) --no-print-directory -f web/web.mk -j $(JOBS) WERROR=$(WERROR)

# Serves the web page on http://127.0.0.1:8000/.
serve: web
	python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web

# The web page's tests in Chromium; make test runs them too once build-web/ exists.
web-test: web
	@tools/ensure-packages nodejs chromium chromium-driver
	@command -v npm >/dev/null || tools/ensure-packages npm
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node --test tests/web/page.test.js

# Builds the optimised editor and starts it in a window.
run: deps
	cmake --preset release -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS) --target cursor-editor
	build/release/cursor-editor

# Measures the editor against a minimal SDL2 window on a private Xvfb and prints the figures.
bench: deps
	cmake --preset release -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS) --target cursor-editor sdl_floor frame_probe
	bench/run_bench.sh build/release

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails.
asan: deps
	cmake --preset asan -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	@! grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' build/asan/Testing/Temporary/LastTest.log

# Fuzzes the editor's input stream for FUZZ_SECONDS with clang's libFuzzer; see tests/fuzz.
fuzz: deps
	@tools/ensure-packages $(FUZZ_PACKAGES)
	cmake --preset fuzz -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run_fuzzer.sh $(FUZZ_SECONDS)

# The long random session in a window: SOAK_EVENTS events within SOAK_SECONDS from SOAK_SEED.
soak: build
	SOAK_EVENTS=$(SOAK_EVENTS) SOAK_SECONDS=$(SOAK_SECONDS) SOAK_SEED=$(SOAK_SEED) \
	    build/debug/tests/soak/soak_tests --gtest_filter='RandomSession.*'

clean:
	rm -rf build build-web
