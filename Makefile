# Thin wrapper over the CMake presets; ninja picks the parallelism.
SHELL := bash
.SHELLFLAGS := -euo pipefail -c
.DEFAULT_GOAL := build
# Steps must run in order (deps before configure, default before asan).
.NOTPARALLEL:

ROOT := $(patsubst %/,%,$(dir $(abspath $(lastword $(MAKEFILE_LIST)))))
IN_ROOT := cd '$(ROOT)' &&
# Only the folders that exist: git keeps no empty ones, and find fails on a missing path.
FORMAT_PATHS := $(wildcard $(addprefix $(ROOT)/,src tests bench))
FIND_SOURCES := find $(FORMAT_PATHS) -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0
# Arguments passed through to the program: make play ARGS='--scene Beach'
ARGS ?=
# Seconds per fuzz target (make fuzz), and kills in the long save-crash test (make soak).
FUZZ_SECONDS ?= 300
SOAK_KILLS ?= 5000

.PHONY: deps build play test package fuzz soak bench format format-check clean art sounds web web-serve web-test

deps:
	@$(IN_ROOT) tools/setup-deps

build: deps
	$(IN_ROOT) cmake --preset default
	$(IN_ROOT) cmake --build --preset default

play: build
	$(IN_ROOT) build/default/marlowind $(ARGS)

test: build
	$(IN_ROOT) ctest --preset default
	$(IN_ROOT) cmake --preset asan
	$(IN_ROOT) cmake --build --preset asan
	$(IN_ROOT) ctest --preset asan

# build/default/marlowind_<version>_amd64.deb and a relocatable .tar.gz beside it.
package: build
	$(IN_ROOT) cmake --build --preset default --target package

# The browser build: build/web/ (page, .js, .wasm, content pack). tools/setup-web installs
# emscripten, chromium and the test driver, and builds the libraries once into a cache.
WEB_PORT ?= 8080
EMENV := NODE_PATH=/usr/share/nodejs
web: deps
	@$(IN_ROOT) tools/setup-web
	$(IN_ROOT) $(EMENV) emcmake cmake -S . -B build/web-build -G Ninja -C build/web-deps.cmake \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 -DCMAKE_CXX_FLAGS_RELEASE='-O2 -DNDEBUG' -DCMAKE_C_FLAGS_RELEASE='-O2 -DNDEBUG' \
		-DCMAKE_EXE_LINKER_FLAGS_RELEASE=-O2 >/dev/null
	$(IN_ROOT) $(EMENV) cmake --build build/web-build

web-serve: web
	$(IN_ROOT) python3 web/serve.py build/web --port $(WEB_PORT)

# Headless Chromium plays the page with touch alone (web/test/).
web-test: web
	$(IN_ROOT) web/test/run

# The libFuzzer targets, built into the sanitizer build (build/asan), each run for FUZZ_SECONDS in parallel.
fuzz: deps
	$(IN_ROOT) tests/fuzz/run $(FUZZ_SECONDS)

# The save-crash test at length: SOAK_KILLS kills while writing, then as many during scene loads.
soak: build
	$(IN_ROOT) MW_SOAK_KILLS=$(SOAK_KILLS) build/default/marlowind_tests --gtest_filter='PrefStoreTest.SavesSurviveKillsAtRandomMoments'
	$(IN_ROOT) MW_SOAK_KILLS=$(SOAK_KILLS) MW_SOAK_SCENES=1 build/default/marlowind_tests --gtest_filter='PrefStoreTest.SavesSurviveKillsAtRandomMoments'

bench: build
	@$(IN_ROOT) if [[ -x build/default/marlowind_bench ]]; then \
		build/default/marlowind_bench $(ARGS); \
	else \
		echo "no benchmarks built (bench/ is empty or Google Benchmark is missing)"; \
	fi

format: deps
	$(if $(FORMAT_PATHS),$(FIND_SOURCES) | xargs -0 -r clang-format -i)

format-check: deps
	$(if $(FORMAT_PATHS),$(FIND_SOURCES) | xargs -0 -r clang-format --dry-run --Werror)

# Regenerates the models and gull skins from tools/art (the files are committed; Blender is only
# needed here). The gadgets read the gull's bones, so the gull comes first.
BLENDER := blender -b --factory-startup
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
art:
	@command -v blender >/dev/null || { $(SUDO) apt-get update && $(SUDO) apt-get install -y blender python3-numpy; }
	$(IN_ROOT) $(BLENDER) --python tools/art/make-seagull.py -- --out content/models/Seagull.glb --skins content/textures/seagull
	$(IN_ROOT) python3 tools/art/make-seagull-skins.py
	$(IN_ROOT) $(BLENDER) --python tools/art/make-gadgets.py -- --gull content/models/Seagull.glb --outdir content/models
	$(IN_ROOT) $(BLENDER) --python tools/art/make-props.py -- --outdir content/models
	$(IN_ROOT) $(BLENDER) --python tools/art/make-people.py -- --outdir content/models
	$(IN_ROOT) $(BLENDER) --python tools/art/make-animals.py -- --outdir content/models
	$(IN_ROOT) $(BLENDER) --python tools/art/make-vehicles.py -- --outdir content/models
	$(IN_ROOT) $(BLENDER) --python tools/art/make-actor-props.py -- --outdir content/models

# Every sound: the music and stingers rendered from our scores, then the effects and ambience.
# The renderer, the soundfont and the encoder come on demand only (never in setup-deps or CI);
# mido and numpy are Debian's, for Debian's /usr/bin/python3.
SOUND_PACKAGES := fluidsynth fluid-soundfont-gm python3-mido python3-numpy vorbis-tools
sounds:
	@missing=$$(for p in $(SOUND_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [[ -n "$$missing" ]]; then $(SUDO) apt-get update && $(SUDO) apt-get install -y $$missing; fi
	$(IN_ROOT) /usr/bin/python3 tools/audio/make-music.py
	$(IN_ROOT) /usr/bin/python3 tools/audio/make-effects.py

clean:
	rm -rf '$(ROOT)/build/default' '$(ROOT)/build/asan' '$(ROOT)/build/web' '$(ROOT)/build/web-build'
