#!/usr/bin/env bash
# The package on a fresh machine: a minimal Debian 12 made with debootstrap in a scratch folder,
# `apt-get install ./nameworkbench_*.deb` there (with nothing else installed first), then as an
# ordinary user with no options: `namecli source 明月`, the query service answering a fortune page
# from the installed data, and the window starting on a virtual screen beside it. Needs root and
# Debian's mirror; takes minutes, so it is no ctest entry. The folder is removed afterwards.
# Usage: fresh_install_check.sh DEB [MIRROR]   (MIRROR default http://deb.debian.org/debian)
set -euo pipefail
deb="$(realpath "${1:?usage: fresh_install_check.sh DEB [MIRROR]}")"
mirror="${2:-http://deb.debian.org/debian}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fail() { echo "fresh_install_check: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot)"
bash "$here/deps.sh" debootstrap
# The root inside shares this machine's network: the service's port must be free.
if (exec 3<>/dev/tcp/127.0.0.1/8766) 2>/dev/null; then fail "127.0.0.1:8766 is in use on this machine"; fi

root="$(mktemp -d /var/tmp/nw-fresh.XXXXXX)"
chmod 755 "$root"  # the user inside must reach /
cleanup() {
  if [ -s "$root/tmp/service.pid" ]; then kill "$(cat "$root/tmp/service.pid")" 2>/dev/null || true; fi
  # Lazily, should a process inside still be ending: rm must never reach the live /proc.
  umount "$root/proc" 2>/dev/null || umount -l "$root/proc" 2>/dev/null || true
  if ! mountpoint -q "$root/proc"; then rm -rf "$root"; fi
}
trap cleanup EXIT
echo "debootstrap into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || fail "debootstrap: $(tail -5 "$root.log")"
rm -f "$root.log"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/nameworkbench.deb"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
in_root apt-get update -qq
# The package and what it names, Recommends included (apt's default), and a virtual screen for the window.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/nameworkbench.deb >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth curl >/dev/null
in_root useradd -m parent
as_parent() { chroot --userspec=parent:parent "$root" env -i PATH=/usr/bin:/bin HOME=/home/parent LANG=C.UTF-8 \
  sh -c "cd /home/parent && $1"; }

as_parent 'namecli source 明月' | tee "$root/tmp/source.txt"
grep -q '明月' "$root/tmp/source.txt" || fail "namecli source 明月 found nothing"

as_parent 'query-service >/tmp/service.txt 2>&1 & echo $! >/tmp/service.pid; sleep 3'
grep -q "with /usr/share/nameworkbench/query-service.db" "$root/tmp/service.txt" ||
  fail "query-service: $(cat "$root/tmp/service.txt")"
grep -E -q "no (name database|web app)" "$root/tmp/service.txt" && fail "query-service: $(cat "$root/tmp/service.txt")"
# The name test as the window posts it (王 浩 in GBK): the installed data gives the analysis.
as_parent 'curl -s -d "xing=%CD%F5&ming=%BA%C6&Input=%BF%AA%CA%BC%B2%E2%CA%D4" http://127.0.0.1:8766/name2.php' \
  >"$root/tmp/name_test.html"
grep -q "$(printf '\xd7\xdc\xc6\xc0')" "$root/tmp/name_test.html" || fail "the name test page has no analysis"

# The window: starts, says what it would ask in message boxes, and ends by itself.
as_parent 'xvfb-run -a -s "-screen 0 1280x900x24" nameworkbench --quit-after-start' >"$root/tmp/window.txt" 2>&1 ||
  fail "the window did not start: $(cat "$root/tmp/window.txt")"
cat "$root/tmp/window.txt"
grep -q '^message:' "$root/tmp/window.txt" && fail "the window asked: $(grep '^message:' "$root/tmp/window.txt")"
kill "$(cat "$root/tmp/service.pid")" 2>/dev/null || true
echo "fresh_install_check: $(basename "$deb") installs and runs on a fresh Debian 12"
