#!/usr/bin/env bash
# Builds the .deb, unpacks it into a throw-away root (dpkg -x) and checks it as a desktop sees
# it: file places, the desktop entry and metainfo validators, namecli from the package, and the
# program's first run with an empty home folder. Usage: package_check.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: package_check.sh BUILD_DIR}" && pwd)"
fail() { echo "package_check: $*" >&2; exit 1; }

# What `cmake --build BUILD --target package` does, without first building every test.
cmake --build "$build" --target nameworkbench namecli query-service nw_database man_pages >/dev/null
rm -f "$build"/package/nameworkbench_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/package/nameworkbench_*.deb | head -n 1)"
[ -f "$deb" ] || fail "no .deb in $build/package"
version="$(dpkg-deb -f "$deb" Version)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
pkg="$scratch/root"
dpkg -x "$deb" "$pkg"

for f in usr/bin/nameworkbench usr/bin/namecli usr/bin/query-service \
  usr/share/nameworkbench/data.dll usr/share/nameworkbench/query-service.db \
  usr/share/nameworkbench/web/index.html usr/share/nameworkbench/web/app.css usr/share/nameworkbench/web/app.js \
  usr/share/applications/com.example.nameworkbench.desktop \
  usr/share/icons/hicolor/scalable/apps/nameworkbench.svg \
  usr/share/metainfo/com.example.nameworkbench.metainfo.xml \
  usr/share/man/man1/nameworkbench.1.gz usr/share/man/man1/namecli.1.gz usr/share/man/man1/query-service.1.gz \
  usr/lib/systemd/user/nameworkbench-query-service.service \
  usr/share/doc/nameworkbench/copyright; do
  [ -s "$pkg/$f" ] || fail "missing or empty in the package: /$f"
done
# The copyright file is the one of the source, in the machine-readable format.
cmp -s "$pkg/usr/share/doc/nameworkbench/copyright" "$(dirname "$0")/../packaging/copyright" ||
  fail "/usr/share/doc/nameworkbench/copyright is not packaging/copyright"
head -n 1 "$pkg/usr/share/doc/nameworkbench/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
# grep reads to the end (no -q): an early exit would end namecli by SIGPIPE, a failure under pipefail.
"$pkg/usr/bin/namecli" --licences | grep -F '（CC-BY-SA-4.0）' >/dev/null || fail "namecli --licences from the package"
# Dependencies come from dpkg-shlibdeps: the Qt widgets library must be among them.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries: $(dpkg-deb -f "$deb" Depends)"
# The query service's user unit starts with every user's session once installed, and is let go on removal.
dpkg-deb -I "$deb" postinst | grep -q 'systemctl --global enable nameworkbench-query-service.service' ||
  fail "postinst does not enable the query service for users"
dpkg-deb -I "$deb" prerm | grep -q 'systemctl --global disable nameworkbench-query-service.service' ||
  fail "prerm does not disable the query service"
# Without a platform plugin the window cannot open: a Depends, not a Recommends.
dpkg-deb -f "$deb" Depends | grep -q 'qt6-qpa-plugins' || fail "Depends lacks qt6-qpa-plugins: $(dpkg-deb -f "$deb" Depends)"
for page in nameworkbench namecli query-service; do
  gzip -t "$pkg/usr/share/man/man1/$page.1.gz" || fail "man page $page.1.gz is not gzip"
  zcat "$pkg/usr/share/man/man1/$page.1.gz" | grep -q '^\.TH' || fail "man page $page.1.gz has no title"
done
# query-service(1) lists the options the program takes, and no other.
for option in listen db names-db web-root max-body max-connections per-client idle-seconds request-seconds workers query-ms max-rows pattern-searches; do
  needle="--$option"
  zcat "$pkg/usr/share/man/man1/query-service.1.gz" | grep -qF -- "${needle//-/\\-}" ||
    fail "query-service(1) does not list --$option"
done
zcat "$pkg/usr/share/man/man1/query-service.1.gz" | grep -q 'waiting' && fail "query-service(1) lists an option it lacks"

desktop="$pkg/usr/share/applications/com.example.nameworkbench.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate failed"
grep -qx 'Name\[zh_CN\]=宝宝取名' "$desktop" || fail "the desktop entry lacks its Chinese name"
grep -qx 'Icon=nameworkbench' "$desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net "$pkg/usr/share/metainfo/com.example.nameworkbench.metainfo.xml" ||
  fail "appstreamcli validate failed"
grep -q "ExecStart=/usr/bin/query-service .*--db /usr/share/nameworkbench/query-service.db --names-db /usr/share/nameworkbench/data.dll" \
  "$pkg/usr/lib/systemd/user/nameworkbench-query-service.service" || fail "the service unit points elsewhere"
# The installed service and namecli source find the installed data with no options.
(cd / && "$pkg/usr/bin/query-service" --listen 127.0.0.1:0 >"$scratch/service.txt" 2>&1 & pid=$!; sleep 1; kill $pid; wait $pid) || true
grep -q "with $pkg/usr/share/nameworkbench/query-service.db" "$scratch/service.txt" || fail "query-service without --db: $(cat "$scratch/service.txt")"
grep -q "no name database" "$scratch/service.txt" && fail "query-service without --names-db: $(cat "$scratch/service.txt")"
grep -q "no web app" "$scratch/service.txt" && fail "query-service without --web-root: $(cat "$scratch/service.txt")"
(cd / && "$pkg/usr/bin/namecli" source 明月) | grep -q '明月' || fail "namecli source from the package found nothing"

# namecli from the package, on the package's own data (../share/nameworkbench beside it).
[ "$("$pkg/usr/bin/namecli" --version)" = "namecli $version" ] || fail "namecli --version is not $version"
[ "$(printf '王浩\n' | "$pkg/usr/bin/namecli" score -)" = "86" ] || fail "namecli score from the package"

# First run with an empty home: the user's database and settings appear in the XDG folders, the
# program itself writes its settings there (the birth entries it shows at start), the shipped
# database stays as it was, and the program ends by itself with status 0.
home="$scratch/home"
mkdir -p "$home"
cp "$pkg/usr/share/nameworkbench/data.dll" "$scratch/shipped.dll"
run_program() {
  local run=(env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8)
  if command -v xvfb-run >/dev/null; then run+=(xvfb-run -a); else run+=(QT_QPA_PLATFORM=offscreen); fi
  run+=("$pkg/usr/bin/nameworkbench" --quit-after-start)
  local status tries=0
  # One copy at a time runs under the name nameworkbench: while another one runs (another check on
  # the same machine), the program ends at once saying so; try again for a while.
  while :; do
    status=0
    timeout 120 "${run[@]}" >"$scratch/out.txt" 2>&1 || status=$?
    grep -q '该程序已经运行' "$scratch/out.txt" || break
    tries=$((tries + 1))
    [ "$tries" -lt 20 ] || fail "another nameworkbench kept running; the $1 was not checked"
    sleep 3
  done
  if [ "$status" != 0 ]; then cat "$scratch/out.txt" >&2; fail "the program exited with $status ($1)"; fi
}
[ "$("$pkg/usr/bin/nameworkbench" --version)" = "nameworkbench $version" ] || fail "nameworkbench --version is not $version"
run_program "first run"
userdb="$home/.local/share/nameworkbench/data.dll"
settings="$home/.config/nameworkbench/setsoft.ini"
[ -s "$userdb" ] || fail "no user database in ~/.local/share/nameworkbench"
[ -w "$userdb" ] || fail "the user database is not writable"
[ -f "$settings" ] || fail "no settings file in ~/.config/nameworkbench"
iconv -f GBK -t UTF-8 "$settings" | grep -q '^\[年月日\]' || fail "the program wrote no birth entries to $settings"
cmp -s "$scratch/shipped.dll" "$pkg/usr/share/nameworkbench/data.dll" || fail "the shipped database was changed"
left="$(find "$pkg" -name 'setsoft.ini*' -o -name 'data.dll*' ! -path "$pkg/usr/share/nameworkbench/data.dll")"
[ -z "$left" ] || fail "the program wrote its user files into the installed tree: $left"

# An upgrade: the user's file is from an older schema and holds a favourite; the next start
# merges it into the newer shipped database and keeps the old file beside it.
shipped_version="$(sqlite3 "$scratch/shipped.dll" 'PRAGMA user_version')"
sqlite3 "$userdb" "PRAGMA user_version = 0; INSERT INTO mz(name) VALUES ('张伟');"
run_program "upgrade run"
[ "$(sqlite3 "$userdb" 'PRAGMA user_version')" = "$shipped_version" ] || fail "the user database was not upgraded"
sqlite3 "$userdb" "SELECT name FROM mz" | grep -qx '张伟' || fail "the favourite was lost in the upgrade"
[ -s "$userdb.v0" ] || fail "the old user database was not kept as data.dll.v0"
echo "package_check: $(basename "$deb") passed"
