# The commands of the README: `make play`, `make test`, `make windows` and `make web`. Each installs
# what is missing first.
BUILD      ?= build
PLAY_BUILD ?= build-play
FUZZ_BUILD ?= build-fuzz
WINDOWS_BUILD ?= build-windows
WEB_BUILD  ?= build-web
JOBS       ?= $(shell nproc)
# Each Windows case makes a Wine prefix of its own in /tmp (0.7 GiB with Wine 8, 1.2 GiB with
# unstable's): no more run at once than /tmp has room for at 1.5 GiB each (Debian 13 makes /tmp a
# tmpfs of half the memory).
WINDOWS_JOBS ?= $(shell room=$$(df -Pk /tmp | awk 'NR == 2 { print int($$4 / 1572864) }'); \
                  [ "$${room:-0}" -ge 1 ] || room=1; [ "$$room" -le $(JOBS) ] || room=$(JOBS); echo $$room)

# Debian's packages (12, 13 and unstable alike): building and playing, then what only the tests need.
# clang's runtime (for the fuzzers) is named by the version of the clang the release installs.
PLAY_PACKAGES = cmake make g++ pkgconf qt6-base-dev libgl-dev libwayland-dev libmpg123-dev mpg123 fonts-ipafont-gothic
TEST_PACKAGES = $(PLAY_PACKAGES) libmp3lame-dev zlib1g-dev libgtest-dev libbenchmark-dev clang \
                strace libx11-dev xvfb xauth xdotool xclip x11-utils dpkg-dev \
                pulseaudio pulseaudio-utils weston qt6-wayland lintian desktop-file-utils appstream \
                dbus-daemon libglib2.0-bin at-spi2-core python3-pyatspi \
                orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng fusefat dosfstools util-linux \
                open-jtalk open-jtalk-mecab-naist-jdic mecab locales

# The Windows program: mingw-w64's POSIX-threads compiler, GoogleTest's sources to build with it, the
# icon tool and wixl for the installer, and Wine (with the GStreamer plugins its media player plays
# MP3 through, and its own fonts) to run and test it.
WINDOWS_PACKAGES = cmake make g++-mingw-w64-x86-64-posix googletest icoutils wixl msitools unzip \
                   wine wine64 fonts-wine gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
                   fonts-ipafont-gothic xvfb xauth xdotool x11-utils pulseaudio pulseaudio-utils locales

# The page: Debian's Emscripten (with its Node), the two browsers its cases play it in, GoogleTest's
# sources, the display and the sound server its sound cases use, what its by-ear cases hear with
# (the accessibility bus, Orca, speech-dispatcher, Open JTalk's dictionary for the stand-in voice's
# pace, a Japanese locale), and npm for
# their locked driver (tests/web/package-lock.json). npm comes with some Node installs of other
# origin, whose Node Debian's npm would replace: it is installed only where there is none.
WEB_PACKAGES = cmake make emscripten nodejs chromium firefox-esr fonts-ipafont-gothic googletest \
               xvfb xauth x11-utils xdotool pulseaudio pulseaudio-utils \
               dbus-daemon libglib2.0-bin at-spi2-core python3-pyatspi orca speech-dispatcher \
               open-jtalk-mecab-naist-jdic mecab locales
# Emscripten's tools run on Debian's Python, and find Debian's acorn even where another Node comes first.
WEB_ENV = PATH=/usr/bin:$$PATH NODE_PATH=/usr/share/nodejs

# The desktops the desktop cases start (GNOME Shell and KWin, Wayland with XWayland and X11, and KWin's frame),
# too heavy for every test run.
DESKTOP_PACKAGES = mutter gnome-shell xwayland kwin-wayland kwin-x11 kwin-style-breeze

.PHONY: play test build deps-play deps-test deps-windows deps-web web play-web windows bench-windows fuzz-build sanitize-build bench faults faults-windows fuzz-long \
        clean desktop-test

# Only the program (the plain configure): playing needs only the program's packages.
play: deps-play
	cmake -S . -B $(PLAY_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(PLAY_BUILD) -j$(JOBS) --target kisera
	$(PLAY_BUILD)/src/qt/kisera-launch

test: deps-test build fuzz-build sanitize-build windows web
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cd $(FUZZ_BUILD) && ctest --output-on-failure
	ctest --preset sanitize -j$(JOBS)
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j$(WINDOWS_JOBS)
	cd $(WEB_BUILD) && $(WEB_ENV) ctest --output-on-failure -j$(JOBS)

# The Windows program, its zip and its installer, in $(WINDOWS_BUILD), with its tests.
windows: deps-windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	      -DBUILD_TESTING=ON
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)

# The page: $(WEB_BUILD)/site (any static host, from any path) and its zip, with its tests.
web: deps-web
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=ON \
	      -DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)

# The page served at http://127.0.0.1:8080/ (a secure context: its storage, its lock and its
# service worker work there), opened in the player's browser.
play-web: web
	node tools/web/serve.js $(WEB_BUILD)/site 8080 --open

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DKISERA_BENCH=ON \
	      -DKISERA_ARTWORK=ON
	cmake --build $(BUILD) -j$(JOBS)

# The program in real desktops, started headless (docs/TESTING.md): for a maintainer, before a
# release or after a change of the window, its frame or the platform it asks Qt for.
desktop-test: deps-test build
	@tools/install-packages $(DESKTOP_PACKAGES)
	cd $(BUILD) && ctest --output-on-failure -L desktop

# Figures for docs/PERFORMANCE.md (run on an otherwise idle machine). BENCH_BEFORE (a kisera program)
# and BENCH_BEFORE_WINDOWS (a kisera.exe) are another build's, measured in the same rounds.
bench: deps-test build
	$(BUILD)/bench/tick_bench
	bench/startup.sh $(BUILD) 30 $(BENCH_BEFORE)
	bench/pace.sh $(BUILD) 6
	bench/idle.sh $(BUILD) 10

# The Windows program's figures for docs/PERFORMANCE.md, under Wine.
bench-windows: windows
	bench/windows/bench.sh $(WINDOWS_BUILD) 20 $(BENCH_BEFORE_WINDOWS)

# Figures for docs/RELIABILITY.md.
faults: deps-test build
	bench/faults/kill-save.sh $(BUILD) 500
	bench/faults/damaged.sh $(BUILD) 300

# The same kill around the save, for the Windows program under Wine.
faults-windows: windows
	bench/faults/kill-save-windows.sh $(WINDOWS_BUILD) 300

fuzz-long: deps-test fuzz-build
	mkdir -p $(FUZZ_BUILD)/found/counter $(FUZZ_BUILD)/found/bitmap
	$(FUZZ_BUILD)/fuzz/counter_fuzz -runs=10000000 -timeout=5 $(FUZZ_BUILD)/found/counter fuzz/corpus/counter
	$(FUZZ_BUILD)/fuzz/bitmap_fuzz -runs=10000000 -timeout=10 -rss_limit_mb=4096 $(FUZZ_BUILD)/found/bitmap fuzz/corpus/bitmap

# The whole suite again under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
sanitize-build:
	cmake --preset sanitize
	cmake --build --preset sanitize -j$(JOBS)

fuzz-build:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DKISERA_WINDOW=OFF -DKISERA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS)

deps-play:
	@tools/install-packages $(PLAY_PACKAGES)

deps-windows:
	@tools/install-packages $(WINDOWS_PACKAGES)

deps-web:
	@tools/install-packages $(WEB_PACKAGES)
	@command -v npm >/dev/null || tools/install-packages npm
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
	    npm ci --prefix tests/web --no-audit --no-fund

deps-test:
	@tools/install-packages $(TEST_PACKAGES)
	@tools/install-packages libclang-rt-$$(clang -dumpversion | cut -d. -f1)-dev

clean:
	rm -rf $(BUILD) $(PLAY_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD) $(WEB_BUILD) build-sanitize
