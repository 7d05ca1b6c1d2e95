# The editor as a web page: the kit with the web host and the editor, compiled with Emscripten
# into build-web/ as cursor-editor.js and .wasm beside our own index.html and style.css.
# Run from the repository root: make -f web/web.mk.
OUT := build-web
WERROR ?= OFF
# Debian's Emscripten runs its JavaScript tools with the system's Node.js modules.
export NODE_PATH := /usr/share/nodejs

EMXX := em++
# Every kit module but the other hosts and the PNG files, which the page has no use for.
KIT_SOURCES := $(filter-out src/kit/host_%.cpp src/kit/frame_png.cpp,$(wildcard src/kit/*.cpp)) \
	src/kit/host_web.cpp
EDITOR_SOURCES := $(wildcard src/model/*.cpp src/export/*.cpp src/screen/*.cpp) \
	$(filter-out src/shell/main.cpp,$(wildcard src/shell/*.cpp))
SOURCES := $(KIT_SOURCES) $(EDITOR_SOURCES) web/web_main.cpp
OBJECTS := $(patsubst %.cpp,$(OUT)/obj/%.o,$(SOURCES))

CXXFLAGS := -std=c++20 -O2 -Wall -Wextra -Wpedantic -Isrc
ifeq ($(WERROR),ON)
CXXFLAGS += -Werror
endif
# The editor's loops poll without end: ASYNCIFY lets a wait for input sleep and give the browser
# its turn. The page is ours, so only the script and the module are emitted.
LDFLAGS := -O2 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web -sINITIAL_MEMORY=16MB \
	--pre-js web/web_page.js

.PHONY: all
all: $(OUT)/cursor-editor.js $(OUT)/index.html $(OUT)/style.css

$(OUT)/obj/%.o: %.cpp
	@mkdir -p $(dir $@)
	$(EMXX) $(CXXFLAGS) -MMD -MP -c $< -o $@

$(OUT)/cursor-editor.js: $(OBJECTS) web/web_page.js
	$(EMXX) $(OBJECTS) $(LDFLAGS) -o $@

$(OUT)/%.html: web/%.html
	cp $< $@

$(OUT)/%.css: web/%.css
	cp $< $@

-include $(OBJECTS:.o=.d)
