#!/usr/bin/env bash
# Checks the two Debian packages the way a family's or a school's computer
# meets them: on a clean Debian 12 root made with debootstrap, installs both
# with apt, runs the companion and the program there as ordinary accounts
# (the program under Xvfb until its menu window shows, and on a shared
# record folder for two accounts), reads the system-wide settings, purges
# both and checks that nothing of them is left.
# Needs root, debootstrap and a Debian mirror (DEBIAN_MIRROR, default
# deb.debian.org). Usage: tools/check-package.sh [PACKAGE_DIR]  (build/packages)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/packages}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
program=$(ls -t "$dir"/pebblecount_*_*.deb 2>/dev/null | grep -v dbgsym | head -n 1 || true)
data=$(ls -t "$dir"/pebblecount-data_*_all.deb 2>/dev/null | head -n 1 || true)
[ -f "$program" ] && [ -f "$data" ] || { echo "check-package: no packages in $dir; run scripts/package.sh first" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "check-package: run as root, it makes a root and installs into it" >&2; exit 2; }
version=$(dpkg-deb -f "$program" Version)

root=$(mktemp -d /var/tmp/pebble-root.XXXXXX)
chmod 755 "$root" # the accounts inside walk from its top
cleanup() {
  for m in dev/pts dev proc sys; do umount -l "$root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
fail() { echo "check-package: FAILED: $*" >&2; exit 1; }
step() { echo "== $*"; }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root "$@"; }
as_user() { local user=$1; shift; in_root runuser -u "$user" -- env HOME="/home/$user" "$@"; }

step "making a clean Debian 12 root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || { tail -n 20 "$root.log"; fail "debootstrap"; }
rm -f "$root.log"
mount --bind /dev "$root/dev"; mount --bind /dev/pts "$root/dev/pts"
mount -t proc proc "$root/proc"; mount -t sysfs sys "$root/sys"
cp "$program" "$data" "$root/tmp/"
export DEBIAN_FRONTEND=noninteractive
in_root apt-get update -qq
# What the checks themselves use: a screen, a way to find the window, and
# the software centres' metadata reader.
in_root apt-get install -y -qq --no-install-recommends xvfb xauth xdotool appstream locales >/dev/null
in_root localedef -i zh_CN -f UTF-8 zh_CN.UTF-8

step "installing $(basename "$program") and $(basename "$data") with apt"
pulled=$(in_root apt-get install -s -y "/tmp/$(basename "$program")" "/tmp/$(basename "$data")" | grep -c '^Inst ' || true)
in_root apt-get install -y -qq "/tmp/$(basename "$program")" "/tmp/$(basename "$data")" >"$root/tmp/apt.log" 2>&1 ||
  { cat "$root/tmp/apt.log"; fail "apt-get install"; }
echo "   $pulled packages installed with their dependencies and recommendations"
for path in /usr/bin/pebblecount /usr/bin/pebblecount-cli /usr/share/pebblecount/pictures.rcc \
  /usr/share/pebblecount/Game4Level.ini /usr/share/pebblecount/memorylink.ini /usr/share/pebblecount/school-server.sql \
  /usr/share/applications/com.pebblecount.Pebblecount.desktop /usr/share/metainfo/com.pebblecount.Pebblecount.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/com.pebblecount.Pebblecount.svg /usr/share/doc/pebblecount/school-server.md.gz \
  /usr/share/man/man6/pebblecount.6.gz /usr/share/man/man1/pebblecount-cli.1.gz /etc/pebblecount/pebblecount.ini; do
  [ -e "$root$path" ] || fail "$path is not installed"
done
in_root dpkg-query -W -f='${Conffiles}\n' pebblecount | grep -q '/etc/pebblecount/pebblecount.ini' ||
  fail "/etc/pebblecount/pebblecount.ini is not a conffile"

step "a software centre on a Chinese desktop shows the Chinese name and finds Chinese searches"
in_root appstreamcli refresh-cache --force >/dev/null 2>&1 || true
in_root env LANG=zh_CN.UTF-8 appstreamcli get com.pebblecount.Pebblecount | grep -q '卵石算盘' ||
  fail "appstreamcli get does not show 卵石算盘 for zh_CN"
in_root env LANG=zh_CN.UTF-8 appstreamcli search 口算 | grep -q 'com.pebblecount.Pebblecount' ||
  fail "appstreamcli search 口算 does not find the program"

in_root useradd -m -s /bin/bash pupil1
in_root useradd -m -s /bin/bash pupil2

step "both programs tell their version"
[ "$(as_user pupil1 pebblecount-cli --version | head -n 1)" = "pebblecount-cli $version" ] || fail "pebblecount-cli --version"
[ "$(as_user pupil1 pebblecount --version | head -n 1)" = "pebblecount $version" ] || fail "pebblecount --version"

step "the companion prints a columns sheet and puzzles from the installed level file"
as_user pupil1 sh -c 'cd ~ && pebblecount-cli columns --count 3 --seed 7 -o sheet.pdf' || fail "pebblecount-cli columns"
[ -s "$root/home/pupil1/sheet.pdf" ] || fail "the columns sheet is empty"
[ "$(as_user pupil1 pebblecount-cli matchsticks --count 2 --seed 7 | wc -l)" -eq 2 ] || fail "pebblecount-cli matchsticks"

# Starts the program as $1 with the environment given after it until its menu
# window shows; its output goes to ~/program.log.
show_menu() {
  local user=$1; shift
  as_user "$user" env "$@" xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    pebblecount >"$HOME/program.log" 2>&1 &
    program=$!
    shown=1
    for _ in $(seq 60); do
      if xdotool search --onlyvisible --name "^卵石算盘$" >/dev/null 2>&1; then shown=0; sleep 2; break; fi
      kill -0 "$program" 2>/dev/null || break
      sleep 1
    done
    kill "$program" 2>/dev/null; wait "$program" 2>/dev/null
    exit "$shown"' || { cat "$root/home/$user/program.log" >&2; fail "no menu window for $user within 60 s"; }
}

step "the program starts under Xvfb for an ordinary account and keeps its files private"
show_menu pupil1
config="$root/home/pupil1/.config/Pebblecount/Config"
[ "$(stat -c %a "$config")" = 700 ] || fail "the settings folder is $(stat -c %a "$config"), not 700"
[ "$(stat -c %a "$config/record.sqlite")" = 600 ] || fail "record.sqlite is $(stat -c %a "$config/record.sqlite"), not 600"

step "two accounts share one record folder that the administrator prepared"
in_root groupadd pebblecount
in_root usermod -a -G pebblecount pupil1
in_root usermod -a -G pebblecount pupil2
in_root install -d -m 2775 -g pebblecount /srv/pebblecount
show_menu pupil1 ALLUSERSPROFILE=/srv/pebblecount
show_menu pupil2 ALLUSERSPROFILE=/srv/pebblecount
shared=/srv/pebblecount/Pebblecount/Config
as_user pupil2 test -w "$shared/record.sqlite" || fail "the second account cannot write the shared record"
! grep -q '只读' "$root/home/pupil2/program.log" || fail "the second account was told the record is read-only"

step "the system-wide settings are read"
printf '[display]\nscale=1\n' >"$root/etc/pebblecount/pebblecount.ini"
as_user pupil1 env PEBBLE_TIMING=first-frame xvfb-run -a -s "-screen 0 1920x1080x24" timeout 60 pebblecount >"$root/tmp/scale" 2>&1 || true
grep -q '^display scale of .*: 1$' "$root/tmp/scale" || { cat "$root/tmp/scale"; fail "display/scale=1 in /etc/pebblecount/pebblecount.ini was not used"; }

step "removing both with apt-get purge"
in_root dpkg-query -L pebblecount pebblecount-data | sort -u >"$root/tmp/ours"
in_root apt-get purge -y -qq pebblecount pebblecount-data >>"$root/tmp/apt.log" 2>&1 || { cat "$root/tmp/apt.log"; fail "apt-get purge"; }
# Every file the packages brought, the conffile among them, is gone, and no
# path under /usr, /etc or dpkg's own lists still names the program.
left=$(while read -r path; do [ -f "$root$path" ] || [ -L "$root$path" ] && echo "$path"; done <"$root/tmp/ours" || true)
left+=$(in_root find /usr /etc /var/lib/dpkg/info -xdev -name '*pebblecount*' 2>/dev/null || true)
[ -z "$left" ] || fail "left after purge: $left"
echo "check-package: both packages install, run and purge cleanly on a clean Debian 12 root"
