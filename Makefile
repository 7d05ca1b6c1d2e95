# The commands of the README. Each installs what is missing, configures and builds first.
PACKAGES := cmake make g++ pkg-config googletest libgtest-dev libpng-dev
WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: all deps test build clean golden

all: build

deps:
	@tools/ensure-packages $(PACKAGES)

build: deps
	cmake --preset debug -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS)

test: build
	ctest --preset debug

# Writes the start-up screen's golden image again, after an intended change of the screen.
golden: deps
	cmake --preset debug -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS) --target write_startup_golden
	build/debug/tests/screen/write_startup_golden tests/golden/startup.png

clean:
	rm -rf build
