#!/usr/bin/env bash
# Installs what the build needs, with apt-get, when it is missing.
set -euo pipefail

# clang and its runtime libraries build the fuzz targets (libFuzzer and the
# sanitizers) and the second compiler check.
packages=(g++ clang libclang-rt-dev cmake ninja-build pkg-config libgtest-dev libgmock-dev
          libbenchmark-dev libpng-dev libjpeg-dev libsndfile1-dev libwebp-dev)
# The frei0r header for the plug-ins, the command-line video editor that
# renders through them in the end-to-end test, and the browser that opens
# the gallery page (headless) in its test; their recommends (other plug-in
# sets among them) are not needed.
lean_packages=(frei0r-plugins-dev melt chromium)
# GStreamer's frei0r elements and gst-launch-1.0, for the pipeline test of
# the plug-ins.
lean_packages+=(gstreamer1.0-tools gstreamer1.0-plugins-bad)
# expat reads the generated Kdenlive descriptions in their test.
lean_packages+=(libexpat1-dev)
# Dialogs: text through FreeType in a sans-serif font that fontconfig finds,
# a window through SDL; and for the test of that window a virtual X display,
# xdotool to click and type, and xwd (x11-apps) to photograph it.
lean_packages+=(libfreetype-dev libfontconfig-dev fonts-dejavu-core libsdl2-dev xvfb xauth xdotool
                x11-apps)
# The Windows build: mingw-w64 GCC (the -posix variant, which has
# std::mutex), its binutils (objdump for the file checks) and windres; and
# Wine: wine64 runs the 64-bit test probe, wine gives the wine and
# wineserver commands (and runs 32-bit programs where wine32 is there).
lean_packages+=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
missing_lean=()
for p in "${lean_packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing_lean+=("$p")
done
if ((${#missing[@]} + ${#missing_lean[@]})); then
  echo "Installing: ${missing[*]} ${missing_lean[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  if ((${#missing[@]})); then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
  fi
  if ((${#missing_lean[@]})); then
    # Should a package not install without its recommends, it is installed with them.
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
      "${missing_lean[@]}" ||
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing_lean[@]}"
  fi
fi
