#!/usr/bin/env bash
# The installed program: an install into a temporary prefix checked file by file, the
# validators on the desktop file and metainfo, tavrin-cli converting with nothing beside the
# binary, a read-only tree run by an unprivileged user keeping its settings per user, and the
# Debian package unpacked and run.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

tmp=$(mktemp -d)
chmod 755 "$tmp"   # the unprivileged user reads the tree and the clip below
cleanup() { chmod -R u+w "$tmp" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

prefix=$tmp/prefix
app_id=io.github.tavrin.Tavrin

step "install into a temporary prefix"
cmake --install "$build" --prefix "$prefix" > "$tmp/install.log"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) > "$tmp/files.txt"
LC_ALL=C sort "$source/tests/install/installed-files.txt" | diff -u - "$tmp/files.txt" || fail "installed files differ"
[ -x "$prefix/bin/tavrin" ] || fail "programs not executable"
[ -x "$prefix/bin/tavrin-cli" ] || fail "programs not executable"
grep -q '^Exec=tavrin %F$' "$prefix/share/applications/$app_id.desktop" || fail "desktop file Exec"
grep -q "^Comment\[de\]=" "$prefix/share/applications/$app_id.desktop" || fail "desktop file translations"
zcat "$prefix/share/man/man1/tavrin-cli.1.gz" | grep -q '^\.TH TAVRIN-CLI 1' || fail "man page"

step "validators"
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"

step "--help and --version print without a display"
# The build's version (a release's, or one that names the commit): both programs say the same.
version=$("$prefix/bin/tavrin-cli" --version | sed -n 's/^Tavrin \(.*\) (tavrin-cli)$/\1/p')
case $version in "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"*) ;; *) fail "tavrin-cli --version: $version" ;; esac
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/tavrin" --version | grep -qxF "tavrin $version" || fail "tavrin --version"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/tavrin" --help | grep -q 'FILE|FOLDER|LIST.lst' || fail "tavrin --help"

step "a clip"
clip=$tmp/clip.3gp
ffmpeg -v error -y -f lavfi -i testsrc=size=176x144:rate=15:duration=2 -f lavfi -i sine=duration=2 \
  -c:v h263 -c:a aac -ac 1 -ar 8000 "$clip"
chmod 644 "$clip"

# Commands run as an unprivileged user (the tests usually run as root, who may write
# anywhere) with their own HOME; as the current user otherwise.
home=$tmp/home
mkdir -p "$home/out" "$home/run"
chmod 700 "$home/run"
runner=(env -i HOME="$home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen)
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$home"
  runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${runner[@]}")
fi
as_user() { "${runner[@]}" "$@"; }

step "the installed tree made read-only"
chmod -R a-w "$prefix"

step "installed tavrin-cli converts with nothing beside the binary"
as_user "$prefix/bin/tavrin-cli" convert --output-dir "$home/out" "$clip" > "$tmp/convert.txt" 2>&1 \
  || { cat "$tmp/convert.txt"; fail "tavrin-cli convert"; }
[ -s "$home/out/clip.avi" ] || fail "no converted file"

# Starts the desktop program, waits until it handles SIGTERM (the end of its start-up), then
# closes it with SIGTERM as a logout would; it must save and exit 0.
run_desktop() {
  # setpriv and env exec the program: the pid is the program's.
  "${runner[@]}" "$prefix/bin/tavrin" "$@" > "$tmp/desktop.txt" 2>&1 &
  local pid=$! tries=0 caught
  while :; do
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$caught" ] && (( 0x$caught & 0x4000 )) && break
    tries=$((tries + 1))
    [ $tries -lt 300 ] || { kill -KILL $pid; cat "$tmp/desktop.txt"; fail "desktop program did not start"; }
    kill -0 $pid 2>/dev/null || { cat "$tmp/desktop.txt"; fail "desktop program ended early"; }
    sleep 0.1
  done
  kill -TERM $pid
  wait $pid || { cat "$tmp/desktop.txt"; fail "desktop program exit status"; }
}

step "settings, last session and profiles under \$XDG_CONFIG_HOME/tavrin"
config=$home/.config/tavrin
run_desktop "$clip"
[ -f "$config/tavrin.ini" ] || fail "no settings file"
[ -f "$config/profiles/__Last.ini" ] || fail "no last-session profile"
# Changed between runs, they must come back: read at start, written again at the end.
sed -i 's/^Width=.*/Width=901/; s/^OutputFormat=.*/OutputFormat=MPG/' "$config/tavrin.ini"
sed -i '/^\[AVI\]/,/^\[/ s/^VideoBitrate=.*/VideoBitrate=1234/' "$config/profiles/__Last.ini"
[ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$home"   # sed -i made the files anew
as_user "$prefix/bin/tavrin-cli" --profile "$prefix/share/tavrin/profiles/DVD PAL.ini" profile --out "$config/profiles/Mine.ini"
run_desktop
grep -qx 'Width=901' "$config/tavrin.ini" || fail "settings not kept"
grep -qx 'OutputFormat=MPG' "$config/tavrin.ini" || fail "output format not kept"
grep -qx 'VideoBitrate=1234' "$config/profiles/__Last.ini" || fail "last session not kept"
[ -f "$config/profiles/Mine.ini" ] || fail "saved profile lost"
[ -z "$(find "$prefix" -newer "$clip" -type f)" ] || fail "something was written into the installed tree"

step "the Debian package"
chmod -R u+w "$prefix"
(cd "$tmp" && cpack -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake" > "$tmp/cpack.log" 2>&1) \
  || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/pkg/tavrin_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for need in ffmpeg libqt6svg6 libqt6widgets6 libqt6dbus6; do
  case "$depends" in *"$need"*) ;; *) fail "Depends lacks $need: $depends" ;; esac
done
# The program runs without MediaInfo and Qt's translations: recommended, not required.
recommends=$(dpkg-deb -f "$deb" Recommends)
for want in libmediainfo0v5 qt6-translations-l10n; do
  case "$depends" in *"$want"*) fail "Depends holds $want: $depends" ;; esac
  case "$recommends" in *"$want"*) ;; *) fail "Recommends lacks $want: $recommends" ;; esac
done
if command -v lintian > /dev/null; then   # optional: not part of the test setup
  status=0
  lintian --fail-on error "$deb" > "$tmp/lintian.txt" 2>&1 || status=$?
  grep -v 'running with root privileges' "$tmp/lintian.txt" || true
  [ $status -eq 0 ] || fail "lintian errors"
  ! grep -q 'hardening-no-' "$tmp/lintian.txt" || fail "lintian finds hardening missing"
fi
dpkg-deb -x "$deb" "$tmp/root"
[ -f "$tmp/root/usr/share/applications/$app_id.desktop" ] || fail "package lacks the desktop file"
[ -f "$tmp/root/usr/share/doc/tavrin/copyright" ] || fail "package lacks the copyright file"
rm -f "$home/out"/*
as_user "$tmp/root/usr/bin/tavrin-cli" convert --output-dir "$home/out" "$clip" > "$tmp/convert.txt" 2>&1 \
  || { cat "$tmp/convert.txt"; fail "packaged tavrin-cli convert"; }
# The user's settings now say MPG: the packaged tavrin-cli reads them from ~/.config/tavrin.
[ -s "$home/out/clip.mpg" ] || { cat "$tmp/convert.txt"; ls -la "$home/out"; fail "packaged tavrin-cli made no file"; }
echo "PASS"
