# The commands of the README. Each installs the Debian packages it needs that are missing,
# configures and builds first.

# Building and running the editor; the window host talks to a Wayland compositor beside SDL
# through the client library, found with pkg-config, on protocols whose client code
# wayland-scanner makes from wayland-protocols' XML; the package adds dpkg-shlibdeps.
BUILD_PACKAGES := cmake make g++ libpng-dev libsdl2-dev zlib1g-dev libwayland-dev libwayland-bin \
                  wayland-protocols pkg-config
DEB_PACKAGES := $(BUILD_PACKAGES) dpkg-dev
# The test suites add GoogleTest, the checkers of the installed files and the package (lintian,
# hardening-check from devscripts, appstreamcli), git to clone the checkout for the Makefile's own
# test, an X server and a window manager to drive the window in, a headless Wayland compositor,
# the client library and protocol scanner the tests' own clients of it are built with, the
# software GL SDL's renderer draws through on other video drivers, the compilers that build the
# saved source files, the tools that give files ACLs and extended attributes, the programs that
# read the exported cursor files (libXcursor, XFixes, xsetroot, icotool) and make the cursor files
# the readers are tried on (xcursorgen and atobm in x11-apps, icotool, ImageMagick, Pillow), and
# what an installed cursor theme meets on a desktop: gsettings with GNOME's schema, GTK 3 through
# Python, the system's Adwaita theme and the X.org themes one is made to inherit, and Chromium,
# which shows the exported PNG pair as a page's pointer.
TEST_PACKAGES := $(DEB_PACKAGES) clang-format googletest libgtest-dev desktop-file-utils man-db \
                 lintian devscripts appstream git libx11-dev xvfb xdotool x11-apps openbox sway \
                 libwayland-dev libwayland-bin pkg-config libegl-mesa0 libgl1-mesa-dri gcc \
                 gfortran fp-compiler bwbasic acl attr libxcursor-dev libxfixes-dev \
                 x11-xserver-utils icoutils imagemagick python3-pil libglib2.0-bin \
                 gsettings-desktop-schemas python3-gi gir1.2-gtk-3.0 adwaita-icon-theme \
                 xcursor-themes chromium
BENCH_PACKAGES := $(BUILD_PACKAGES) libx11-dev xvfb xdotool openbox sway
FUZZ_PACKAGES := $(TEST_PACKAGES) clang libclang-rt-14-dev
# The page's icons are drawn by the desktop build's icon tool.
WEB_PACKAGES := $(BUILD_PACKAGES) emscripten
WEB_TEST_PACKAGES := nodejs chromium chromium-driver

WERROR ?= OFF
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# The directory `make run` starts the editor in, so the files it saves land there.
RUN_DIR ?= $(CURDIR)/saved
FUZZ_SECONDS ?= 600
SOAK_EVENTS ?= 3000
SOAK_SECONDS ?= 30
SOAK_SEED ?= 19930401

# The optimised editor alone, without the test suites; its output only when something fails.
RELEASE_CONFIGURE = cmake --preset release -DWERROR=$(WERROR) >/dev/null
RELEASE_BUILD = cmake --build --preset release -j $(JOBS) >/dev/null

.PHONY: all build-deps test-deps build test clean golden install uninstall deb screenshot web \
        serve web-test run bench bench-web asan fuzz soak

all: build

build-deps:
	@tools/ensure-packages $(BUILD_PACKAGES)

test-deps:
	@tools/ensure-packages $(TEST_PACKAGES)

build: test-deps
	cmake --preset debug -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS)

# The whole suite: every CTest suite, then the web page's tests in Chromium.
test: build
	ctest --preset debug
	@$(MAKE) --no-print-directory web-test WERROR=$(WERROR)

# Writes every golden picture in tests/golden/ again, after an intended change of the screen.
golden: test-deps
	cmake --preset debug -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS) --target write_goldens
	build/debug/tests/golden/write_goldens tests/golden

# Installs the optimised, stripped build under PREFIX: the executable, menu entry, icons, manual
# page, copyright file and changelog. build/release/install_manifest.txt lists what it wrote.
install: build-deps
	@$(RELEASE_CONFIGURE)
	@$(RELEASE_BUILD)
	cmake --install build/release --prefix "$(PREFIX)" --strip

# Removes every file the last `make install` wrote.
uninstall:
	@cmake -DMANIFEST=build/release/install_manifest.txt -P cmake/Uninstall.cmake

# Builds the Debian package into build/deb/.
deb:
	@tools/ensure-packages $(DEB_PACKAGES)
	@$(RELEASE_CONFIGURE)
	@$(RELEASE_BUILD)
	@cd build/release && cpack -G DEB -B "$(CURDIR)/build/deb" >cpack.log 2>&1 || \
	    { cat cpack.log; exit 1; }
	@ls build/deb/*.deb

# Renders docs/screenshot.png from a scripted session of the editor on the headless host.
screenshot: test-deps
	cmake --preset debug -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS) --target make_screenshot
	build/debug/tools/make_screenshot docs/screenshot.png

# The editor as a web page in build/web/page/: index.html, cursor-editor.js and .wasm.
web:
	@tools/ensure-packages $(WEB_PACKAGES)
	@$(RELEASE_CONFIGURE)
	cmake --build --preset release -j $(JOBS) --target make_icons >/dev/null
	cmake --preset web -DWERROR=$(WERROR) \
	      -DPAGE_ICON_TOOL="$(CURDIR)/build/release/tools/make_icons" >/dev/null
	cmake --build --preset web -j $(JOBS)

# Serves the web page on http://127.0.0.1:8000/.
serve: web
	python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web/page

# The web page's tests in Chromium; make test runs them too. The desktop build's --export is what
# the page's "Download as" is compared with.
web-test: web
	cmake --build --preset release -j $(JOBS) --target cursor-editor >/dev/null
	@tools/ensure-packages $(WEB_TEST_PACKAGES)
	@command -v npm >/dev/null || tools/ensure-packages npm
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node --test tests/web/*.test.js

# Builds the optimised editor and starts it in a window, in RUN_DIR.
run: build-deps
	@$(RELEASE_CONFIGURE)
	@cmake --build --preset release -j $(JOBS) --target cursor-editor >/dev/null
	@mkdir -p "$(RUN_DIR)"
	@echo "Files the editor saves go to $(RUN_DIR)/"
	@cd "$(RUN_DIR)" && "$(CURDIR)/build/release/cursor-editor"

# Measures the editor against a minimal SDL2 window on a private Xvfb and prints the figures, then
# the same window on a private headless sway beside its X figures.
bench:
	@tools/ensure-packages $(BENCH_PACKAGES)
	cmake --preset bench -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset bench -j $(JOBS) --target cursor-editor sdl_floor frame_probe \
	    virtual_pointer
	bench/run_bench.sh build/bench

# Measures the page's renderer CPU against a bare canvas page's in headless Chromium, side by side.
bench-web: web
	@tools/ensure-packages $(WEB_TEST_PACKAGES)
	@command -v npm >/dev/null || tools/ensure-packages npm
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node bench/web_bench.mjs

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails.
asan: test-deps
	cmake --preset asan -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	@! grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' build/asan/Testing/Temporary/LastTest.log

# Fuzzes the editor's input stream for FUZZ_SECONDS with clang's libFuzzer; see tests/fuzz.
fuzz:
	@tools/ensure-packages $(FUZZ_PACKAGES)
	cmake --preset fuzz -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run_fuzzer.sh $(FUZZ_SECONDS)

# The long random session in a window: SOAK_EVENTS events within SOAK_SECONDS from SOAK_SEED.
soak: build
	SOAK_EVENTS=$(SOAK_EVENTS) SOAK_SECONDS=$(SOAK_SECONDS) SOAK_SEED=$(SOAK_SEED) \
	    build/debug/tests/soak/soak_tests --gtest_filter='RandomSession.*'

clean:
	rm -rf build
