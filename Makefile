# The commands of the README. Each installs what is missing, configures and builds first.
PACKAGES := cmake make g++ pkg-config googletest libgtest-dev libpng-dev
WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: all deps test build clean

all: build

deps:
	@tools/ensure-packages $(PACKAGES)

build: deps
	cmake --preset debug -DWERROR=$(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS)

test: build
	ctest --preset debug

clean:
	rm -rf build
