#!/usr/bin/env bash
# The Linux packages as a user receives them, checked with Debian's own tools:
#   contents <deb> <tree> <source> <work>  dpkg-deb -c lists exactly the expected tree, root-owned
#                                          with Debian's modes; its files are the build's, byte for byte
#   control <deb> <version>                the control fields: name, version, architecture, section,
#                                          priority, maintainer, description, and a computed Depends
#                                          that asks no more of libc6 than the glibc 2.28 baseline
#   lintian <deb> <overrides>              lintian finds no error and no warning; each override
#                                          carries a reason and still matches something
#   install <deb> <ofxhost> <tree> <work>  the real dpkg installs the package into a throw-away
#                                          root, the host loads and renders the installed bundles
#                                          there, a host's scan of that root finds each plug-in
#                                          once in its standard folder, and removal leaves nothing
#                                          of the package behind
#   tarball <tar.gz> <ofxhost> <tree> <work>  the tarball holds exactly the two bundles, root-owned,
#                                          byte for byte as built, and the host loads them unpacked
# and the RPM, with rpm's own tools:
#   rpm-contents <rpm> <tree> <source> <work>  rpm -qlpv lists exactly the expected tree, root-owned
#                                          with RHEL's modes, the manual as %doc and the licence
#                                          text as %license; its files are the build's, byte for byte
#   rpm-header <rpm> <version> <tree> <work>  name, version, release, architecture, summary,
#                                          description, licence, URL, group, vendor, packager, a
#                                          changelog of this version; no scriptlets, not relocatable,
#                                          an xz payload, and Provides only of the package itself
#   rpm-requires <rpm> <tree> <source> <work>  Requires are what the modules themselves need, as
#                                          rpmbuild computes it, no newer than the baseline that
#                                          bundles.*.linux_baseline checks, and rpmlib features
#                                          that the rpm of RHEL 8 has
#   rpmlint <rpm> <rpmlintrc> <work>       rpmlint finds no error and no warning; each filter
#                                          carries a reason and still matches something
#   rpm-install <rpm> <ofxhost> <tree> <work>  rpm installs the package into a throw-away root
#                                          with its own database, the host loads, renders and
#                                          scans it there, and removal leaves nothing of the
#                                          package; the machine's /usr/OFX and rpm database are
#                                          left as they were
# <tree> is the native build tree, <source> the repository. Nothing outside <work> is written.
set -euo pipefail
mode=$1
shift
fail() { echo "check-linux-packages $mode: $*" >&2; exit 1; }

names=(VeyraScope VeyraBars)
identifier() { echo "com.tessaro.$(echo "$1" | tr '[:upper:]' '[:lower:]')"; }

# bundle_tree <folder>: "<mode> <path>" of every folder and file of both bundles under <folder>,
# with the given file mode for the modules.
bundle_tree() {
  local folder=$1 module_mode=$2
  for name in "${names[@]}"; do
    local id bundle=$folder/$name.ofx.bundle
    id=$(identifier "$name")
    printf '%s\n' "drwxr-xr-x $bundle/" "drwxr-xr-x $bundle/Contents/" "-rw-r--r-- $bundle/Contents/Info.plist" \
      "drwxr-xr-x $bundle/Contents/Linux-x86-64/" "$module_mode $bundle/Contents/Linux-x86-64/$name.ofx" \
      "-rw-r--r-- $bundle/Contents/PkgInfo" "drwxr-xr-x $bundle/Contents/Resources/" \
      "-rw-r--r-- $bundle/Contents/Resources/$id.png" "-rw-r--r-- $bundle/Contents/Resources/$id.svg"
  done
}

# The package: both bundles in the OFX folder; the manual, the copyright file and the Debian
# changelog in the package's documentation folder; lintian's overrides where lintian reads them.
# Shared objects are not executable in a Debian package.
deb_tree() {
  printf '%s\n' "drwxr-xr-x ./usr/" "drwxr-xr-x ./usr/OFX/" "drwxr-xr-x ./usr/OFX/Plugins/"
  bundle_tree ./usr/OFX/Plugins -rw-r--r--
  printf '%s\n' "drwxr-xr-x ./usr/share/" "drwxr-xr-x ./usr/share/doc/" "drwxr-xr-x ./usr/share/doc/tessaro-ofx/" \
    "-rw-r--r-- ./usr/share/doc/tessaro-ofx/TESSARO_READERS_MANUAL.html" \
    "-rw-r--r-- ./usr/share/doc/tessaro-ofx/changelog.gz" "-rw-r--r-- ./usr/share/doc/tessaro-ofx/copyright" \
    "drwxr-xr-x ./usr/share/lintian/" "drwxr-xr-x ./usr/share/lintian/overrides/" \
    "-rw-r--r-- ./usr/share/lintian/overrides/tessaro-ofx"
}

# The RPM: both bundles in the OFX folder, the modules executable as shared objects are on RHEL;
# the manual in the package's documentation folder and the licence text in its licence folder.
# It owns those folders and the bundles', none above them (rpm lists folders without a slash).
rpm_tree() {
  bundle_tree /usr/OFX/Plugins -rwxr-xr-x | sed 's|/$||'
  printf '%s\n' "drwxr-xr-x /usr/share/doc/tessaro-ofx" "-rw-r--r-- /usr/share/doc/tessaro-ofx/TESSARO_READERS_MANUAL.html" \
    "drwxr-xr-x /usr/share/licenses/tessaro-ofx" "-rw-r--r-- /usr/share/licenses/tessaro-ofx/copyright"
}
# The folders above those, which rpm makes when they are missing and leaves at the removal.
rpm_parents=(/usr /usr/OFX /usr/OFX/Plugins /usr/share /usr/share/doc /usr/share/licenses)

# rpm and rpmlint with their home and database in <work>: Debian's rpm keeps its database in
# ~/.rpmdb and opens it even to read a package file.
rpm_tool() { env "HOME=$work/home" rpm --dbpath "$work/rpmdb" "$@"; }

# same_bundles <tree> <folder>: both bundles under <folder> are the build's, byte for byte.
same_bundles() {
  for name in "${names[@]}"; do
    diff -r "$1/bundles/$name.ofx.bundle" "$2/$name.ofx.bundle" >/dev/null || fail "$2/$name.ofx.bundle differs from the build's"
  done
}

# loads_and_renders <ofxhost> <tree> <folder> <work>: the host describes both bundles under
# <folder> and renders a picture through each exactly as through the build's own bundle.
loads_and_renders() {
  local host=$1 tree=$2 folder=$3 work=$4
  for name in "${names[@]}"; do
    "$host" describe "$folder/$name.ofx.bundle" >"$work/describe-$name.txt" || fail "the host cannot load $folder/$name.ofx.bundle"
    grep -q "$(identifier "$name")" "$work/describe-$name.txt" || fail "$name describes itself without its identifier"
    "$host" render "$folder/$name.ofx.bundle" --in pattern:96x54 --out "$work/$name-installed.raw" --depth float \
      >/dev/null || fail "the host cannot render through $folder/$name.ofx.bundle"
    "$host" render "$tree/bundles/$name.ofx.bundle" --in pattern:96x54 --out "$work/$name-built.raw" --depth float >/dev/null
    cmp "$work/$name-installed.raw" "$work/$name-built.raw" || fail "the installed $name renders differently from the build's"
  done
}

case $mode in
contents)
  deb=$1 tree=$2 source=$3 work=$4
  rm -rf "$work" && mkdir -p "$work"
  listing=$(dpkg-deb --contents "$deb" | awk '$6 != "./" { print $1, $2, $6 }')
  owners=$(awk '{ print $2 }' <<<"$listing" | sort -u)
  [ "$owners" = root/root ] || fail "entries owned by $owners, not root/root alone"
  diff <(deb_tree | sort) <(awk '{ print $1, $3 }' <<<"$listing" | sort) ||
    fail "the package's files differ from the expected tree (expected < > found)"
  dpkg-deb --extract "$deb" "$work/root"
  same_bundles "$tree" "$work/root/usr/OFX/Plugins"
  doc=$work/root/usr/share/doc/tessaro-ofx
  cmp "$tree/delivery/TESSARO_READERS_MANUAL.html" "$doc/TESSARO_READERS_MANUAL.html"
  cmp "$source/package/debian/copyright" "$doc/copyright"
  cmp "$source/package/debian/changelog" <(gzip -dc "$doc/changelog.gz")
  cmp "$source/package/debian/lintian-overrides" "$work/root/usr/share/lintian/overrides/tessaro-ofx"
  echo "package tree as expected: $(wc -l <<<"$listing") entries"
  ;;

control)
  deb=$1 version=$2
  field() { dpkg-deb --field "$deb" "$1"; }
  for expected in "Package=tessaro-ofx" "Version=$version" "Architecture=amd64" "Section=video" "Priority=optional"; do
    [ "$(field "${expected%%=*}")" = "${expected#*=}" ] || fail "${expected%%=*} is '$(field "${expected%%=*}")', not '${expected#*=}'"
  done
  [[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\ ]+@[^@\ ]+\.[a-z]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not a name and address"
  description=$(field Description)
  [ "$(wc -l <<<"$description")" -ge 4 ] || fail "the description has no long text"
  grep -q "glibc 2.28" <<<"$description" || fail "the description does not name the baseline"
  # Depends as dpkg-shlibdeps computes it: libc6 and libgcc-s1 with versions, no more than the
  # baseline's glibc, each satisfied by this machine's packages.
  depends=$(field Depends)
  [[ $depends =~ (^|, )libc6\ \(\>=\ ([0-9.]+)\) ]] || fail "Depends '$depends' has no versioned libc6"
  dpkg --compare-versions "${BASH_REMATCH[2]}" le 2.28 || fail "Depends asks for libc6 ${BASH_REMATCH[2]}, newer than 2.28"
  [[ $depends =~ (^|, )libgcc-s1\ \(\>=\ [0-9.]+\) ]] || fail "Depends '$depends' has no versioned libgcc-s1"
  IFS=, read -ra dependencies <<<"$depends"
  for dependency in "${dependencies[@]}"; do
    read -r package _ required <<<"$dependency"
    installed=$(dpkg-query --show --showformat='${Version}' "$package")
    dpkg --compare-versions "$installed" ge "${required%)}" || fail "$package $installed does not satisfy $dependency"
  done
  # The changelog's newest entry is this version.
  newest=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tessaro-ofx/changelog.gz | gzip -dc | head -n 1)
  [[ $newest == "tessaro-ofx ($version) "* ]] || fail "the changelog's newest entry is '$newest', not version $version"
  echo "control fields as expected; Depends: $depends"
  ;;

lintian)
  deb=$1 overrides=$2
  # Every override follows a comment line that gives its reason.
  awk '/^#/ { reason = 1; next } /^[^[:space:]]/ && !reason { print "override without a reason: " $0; bad = 1 }
       { reason = 0 } END { exit bad }' "$overrides" || fail "overrides need a reason"
  report=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || fail "lintian reports errors or warnings:
$report"
  if grep -E '^[EW]: |unused-override|mismatched-override' <<<"$report"; then fail "lintian: see above"; fi
  echo "lintian: no error, no warning, every override used; $(grep -c '^I: ' <<<"$report" || true) infos"
  ;;

install)
  deb=$1 host=$2 tree=$3 work=$4
  rm -rf "$work" && mkdir -p "$work"
  root=$work/root
  admin=$root/var/lib/dpkg
  # A throw-away root with its own, otherwise empty dpkg database, which records as installed
  # only the packages the package depends on, copied from this machine's database.
  mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
  : >"$admin/status"
  : >"$admin/available"
  for package in $(dpkg-deb --field "$deb" Depends | sed 's/([^)]*)//g; s/[,|]/ /g'); do
    dpkg-query --status "$package" >>"$admin/status"
    echo >>"$admin/status"
    : >"$admin/info/$(dpkg-query --show --showformat='${binary:Package}' "$package").list"
  done
  # Machine-wide dpkg settings may exclude paths (documentation, in container images); this
  # install takes every file. dpkg wants ldconfig on the PATH, which a user's PATH may lack, and,
  # not as root, to be told that is intended.
  dpkg_in_root=(env "PATH=/usr/sbin:/sbin:$PATH" dpkg "--root=$root" "--log=$work/dpkg.log" --path-include='*')
  [ "$(id -u)" = 0 ] || dpkg_in_root+=(--force-not-root)

  "${dpkg_in_root[@]}" --install "$deb" >"$work/install.log" 2>&1 || fail "dpkg --install failed: $(cat "$work/install.log")"
  status=$(dpkg-query "--admindir=$admin" --show --showformat='${Status} ${Version}' tessaro-ofx)
  [[ $status == "install ok installed "* ]] || fail "after the install dpkg records '$status'"
  diff <(deb_tree | awk '{ print substr($2, 2) }' | sed 's|/$||' | sort) \
    <(cd "$root" && find . -mindepth 1 -path ./var -prune -o -print | sed 's|^\.||' | sort) ||
    fail "the installed files differ from the package's tree (expected < > found)"
  same_bundles "$tree" "$root/usr/OFX/Plugins"
  loads_and_renders "$host" "$tree" "$root/usr/OFX/Plugins" "$work"
  # What a host of a system mounted at the root finds: each plug-in once, usable, in the
  # standard folder, and no identifier twice.
  env -u OFX_PLUGIN_PATH "$host" scan --json --root "$root" >"$work/scan.json" || fail "ofxhost scan failed"
  for name in "${names[@]}"; do
    id=$(identifier "$name")
    found=$(jq -r --arg id "$id" '[.binaries[].plugins[] | select(.identifier == $id) | .usable] | map(tostring) | join(" ")' \
      "$work/scan.json")
    [ "$found" = true ] || fail "the scan of $root lists $id as [$found], not once and usable: $(cat "$work/scan.json")"
  done
  outside=$(jq -r --arg folder "$root/usr/OFX/Plugins/" '.binaries[].binary | select(startswith($folder) | not)' "$work/scan.json")
  [ -z "$outside" ] || fail "the scan found binaries outside $root/usr/OFX/Plugins: $outside"
  [ "$(jq '.duplicates | length' "$work/scan.json")" = 0 ] || fail "the scan reports duplicates: $(jq -c .duplicates "$work/scan.json")"

  "${dpkg_in_root[@]}" --remove tessaro-ofx >"$work/remove.log" 2>&1 || fail "dpkg --remove failed: $(cat "$work/remove.log")"
  left=$(cd "$root" && find . -mindepth 1 -path ./var -prune -o -print)
  [ -z "$left" ] || fail "left behind after the removal: $left"
  left=$(find "$admin/info" -name 'tessaro-ofx*')
  [ -z "$left" ] || fail "dpkg's database keeps $left"
  ! dpkg-query "--admindir=$admin" --show tessaro-ofx >/dev/null 2>&1 || fail "dpkg still knows tessaro-ofx after the removal"
  echo "installed with dpkg into $root, loaded and rendered there, removed without a trace"
  ;;

tarball)
  tarball=$1 host=$2 tree=$3 work=$4
  rm -rf "$work" && mkdir -p "$work/ofx"
  listing=$(tar --list --verbose --numeric-owner --gzip --file "$tarball")
  owners=$(awk '{ print $2 }' <<<"$listing" | sort -u)
  [ "$owners" = 0/0 ] || fail "entries owned by $owners, not 0/0 (root) alone"
  diff <(bundle_tree . -rwxr-xr-x | sed 's| \./| |' | sort) <(awk '{ print $1, $6 }' <<<"$listing" | sort) ||
    fail "the tarball's files differ from the two bundles (expected < > found)"
  tar --extract --gzip --file "$tarball" --directory "$work/ofx"
  same_bundles "$tree" "$work/ofx"
  loads_and_renders "$host" "$tree" "$work/ofx" "$work"
  echo "tarball holds the two bundles as built; the host loads them unpacked"
  ;;

rpm-contents)
  rpm=$1 tree=$2 source=$3 work=$4
  rm -rf "$work" && mkdir -p "$work/home" "$work/root"
  listing=$(rpm_tool -qlpv "$rpm")
  owners=$(awk '{ print $3 "/" $4 }' <<<"$listing" | sort -u)
  [ "$owners" = root/root ] || fail "entries owned by $owners, not root/root alone"
  diff <(rpm_tree | sort) <(awk '{ print $1, $9 }' <<<"$listing" | sort) ||
    fail "the package's files differ from the expected tree (expected < > found)"
  [ "$(rpm_tool -qp --docfiles "$rpm")" = /usr/share/doc/tessaro-ofx/TESSARO_READERS_MANUAL.html ] ||
    fail "the documentation files are $(rpm_tool -qp --docfiles "$rpm" | xargs), not the manual alone"
  [ "$(rpm_tool -qp --licensefiles "$rpm")" = /usr/share/licenses/tessaro-ofx/copyright ] ||
    fail "the licence files are $(rpm_tool -qp --licensefiles "$rpm" | xargs), not the copyright file alone"
  (cd "$work/root" && rpm2cpio "$rpm" | cpio --extract --make-directories --quiet)
  same_bundles "$tree" "$work/root/usr/OFX/Plugins"
  cmp "$tree/delivery/TESSARO_READERS_MANUAL.html" "$work/root/usr/share/doc/tessaro-ofx/TESSARO_READERS_MANUAL.html"
  # The licence text is the Debian copyright file's, stanza for stanza, but says where the GPL's
  # text is on an RPM system rather than on Debian.
  licence=$work/root/usr/share/licenses/tessaro-ofx/copyright
  stanzas() { grep -E '^(Format|Upstream-Name|Files|Copyright|License):' "$1"; }
  diff <(stanzas "$source/package/debian/copyright") <(stanzas "$licence") || fail "the licence text's stanzas differ from debian/copyright's"
  grep -q /usr/share/licenses/libgcc/COPYING3 "$licence" || fail "the licence text does not say where the GPL's text is"
  ! grep -q -e 'Debian systems' -e common-licenses "$licence" || fail "the licence text points to Debian's folders"
  echo "package tree as expected: $(wc -l <<<"$listing") entries, the manual as %doc, the licence as %license"
  ;;

rpm-header)
  rpm=$1 version=$2 tree=$3 work=$4
  rm -rf "$work" && mkdir -p "$work/home"
  tag() { rpm_tool -qp --queryformat "%{$1}" "$rpm"; }
  for expected in "NAME=tessaro-ofx" "VERSION=$version" "RELEASE=1" "ARCH=x86_64" "GROUP=Applications/Multimedia" \
    "VENDOR=Tessaro" "PACKAGER=Tessaro <packages@tessaro.com>" "URL=https://tessaro.com" \
    "LICENSE=LicenseRef-Tessaro-Free AND GPL-3.0-or-later WITH GCC-exception-3.1" "PAYLOADCOMPRESSOR=xz" \
    "PREFIXES=(none)"; do
    [ "$(tag "${expected%%=*}")" = "${expected#*=}" ] || fail "${expected%%=*} is '$(tag "${expected%%=*}")', not '${expected#*=}'"
  done
  summary=$(tag SUMMARY)
  [ -n "$summary" ] && [ ${#summary} -le 79 ] && [[ $summary != *. ]] || fail "summary '$summary' is empty, too long or ends in a full stop"
  description=$(tag DESCRIPTION)
  [ "$(wc -l <<<"$description")" -ge 4 ] || fail "the description has no long text"
  grep -q "glibc 2.28" <<<"$description" || fail "the description does not name the baseline"
  ! grep -q '^ [^ ]' <<<"$description" || fail "the description keeps Debian's one-space indentation"
  # No scriptlets and no triggers: installing and removing the package only adds and deletes its files.
  [ -z "$(rpm_tool -qp --scripts --triggers "$rpm")" ] || fail "the package runs scripts: $(rpm_tool -qp --scripts --triggers "$rpm")"
  provides=$(rpm_tool -qp --provides "$rpm" | sort | xargs)
  [ "$provides" = "tessaro-ofx = $version-1 tessaro-ofx(x86-64) = $version-1" ] || fail "Provides '$provides', not the package's own name alone"
  newest=$(rpm_tool -qp --changelog "$rpm" | head -n 1)
  [[ $newest == "* "*" Tessaro <packages@tessaro.com> - $version-1" ]] || fail "the changelog's newest entry is '$newest', not $version-1"
  # The manual names this very file in its install command.
  grep -q "sudo dnf install ./build/linux/delivery/$(basename "$rpm")" "$tree/delivery/TESSARO_READERS_MANUAL.html" ||
    fail "the manual does not name $(basename "$rpm") in a dnf install command"
  echo "header as expected: $(tag NAME)-$(tag VERSION)-$(tag RELEASE).$(tag ARCH), $(tag LICENSE)"
  ;;

rpm-requires)
  rpm=$1 tree=$2 source=$3 work=$4
  rm -rf "$work" && mkdir -p "$work/home"
  requires=$(rpm_tool -qp --queryformat '[%{REQUIRENAME} %{REQUIREFLAGS:deptype}\n]' "$rpm")
  manual=$(awk '$2 != "auto" && $2 != "rpmlib"' <<<"$requires")
  [ -z "$manual" ] || fail "Requires not computed by rpmbuild: $manual"
  # What the modules need, read from the build's modules themselves: the libraries, and the
  # symbol versions the loader checks, library by library, in rpm's spelling.
  modules=()
  for name in "${names[@]}"; do modules+=("$tree/bundles/$name.ofx.bundle/Contents/Linux-x86-64/$name.ofx"); done
  needed=$(for module in "${modules[@]}"; do
    readelf --dynamic --wide "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1()(64bit)/p'
    readelf --version-info --wide "$module" | awk '
      /^Version needs section/ { needs = 1; next }
      /^Version .* section/ { needs = 0 }
      needs && match($0, /File: [^ ]+/) { file = substr($0, RSTART + 6, RLENGTH - 6) }
      needs && match($0, /Name: [^ ]+/) { print file "(" substr($0, RSTART + 6, RLENGTH - 6) ")(64bit)" }'
  done | sort -u)
  diff <(echo "$needed") <(awk '$2 == "auto" && $1 != "rtld(GNU_HASH)" { print $1 }' <<<"$requires" | sort) ||
    fail "the Requires differ from what the modules need (modules < > Requires)"
  grep -q '^libc\.so\.6(GLIBC_' <<<"$needed" || fail "no versioned libc.so.6 among the Requires"
  grep -q '^libgcc_s\.so\.1(GCC_' <<<"$needed" || fail "no versioned libgcc_s.so.1 among the Requires"
  # No version newer than the baseline: its newest version of each namespace, as the baseline
  # check of the modules has them.
  newest=$(sed -n 's/^newest="\(.*\)"$/\1/p' "$source/tests/bundles/check-linux-baseline.sh")
  [ -n "$newest" ] || fail "no baseline in tests/bundles/check-linux-baseline.sh"
  beyond=$(sed -n 's/^[^(]*(\([A-Z]*_[0-9.]*\))(64bit)$/\1/p' <<<"$needed" | awk -v newest="$newest" '
    BEGIN { n = split(newest, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); limit[kv[1]] = kv[2] } }
    {
      space = $1; sub(/_[^_]*$/, "", space); number = $1; sub(/^.*_/, "", number)
      if (!(space in limit)) { print; next }
      na = split(number, a, "."); nb = split(limit[space], b, ".")
      for (i = 1; i <= na || i <= nb; i++) if (a[i] + 0 != b[i] + 0) { if (a[i] + 0 > b[i] + 0) print; break }
    }')
  [ -z "$beyond" ] || fail "Requires beyond the baseline ($newest): $beyond"
  # Package features that rpm 4.14, the rpm of RHEL 8, knows.
  features=$(awk '$2 == "rpmlib" { print $1 }' <<<"$requires" | grep -v -x -E \
    'rpmlib\((CompressedFileNames|FileDigests|PayloadFilesHavePrefix|PayloadIsXz)\)' || true)
  [ -z "$features" ] || fail "the package needs rpm features RHEL 8's rpm may lack: $features"
  echo "Requires as computed from the modules, within $newest: $(rpm_tool -qp --requires "$rpm" | xargs)"
  ;;

rpmlint)
  rpm=$1 rpmlintrc=$2 work=$3
  rm -rf "$work" && mkdir -p "$work/home"
  # Every filter follows a comment line that gives its reason.
  awk '/^#/ { reason = 1; next } /^addFilter/ && !reason { print "filter without a reason: " $0; bad = 1 }
       { reason = 0 } END { exit bad }' "$rpmlintrc" || fail "filters need a reason"
  report=$(env "HOME=$work/home" "XDG_CONFIG_HOME=$work/home" rpmlint --rpmlintrc "$rpmlintrc" "$rpm" 2>&1) ||
    fail "rpmlint reports errors:
$report"
  if grep -E ': [EW]: ' <<<"$report"; then fail "rpmlint: see above"; fi
  grep -q ' 0 errors, 0 warnings' <<<"$report" || fail "rpmlint's summary is not clean: $report"
  echo "rpmlint: no error, no warning, every filter used: $(grep -c '^addFilter' "$rpmlintrc") filters"
  ;;

rpm-install)
  rpm=$1 host=$2 tree=$3 work=$4
  rm -rf "$work" && mkdir -p "$work/home"
  # The machine's own OFX folder and rpm database, as they are before: the test leaves them so.
  machine_db=$(rpm --eval '%{_dbpath}')
  machine_state() {
    for path in /usr/OFX "$machine_db"; do
      if [ -e "$path" ]; then find "$path" -printf '%p %y %m %s %T@\n' | sort; else echo "$path absent"; fi
    done
  }
  before=$(machine_state)
  # A throw-away root with a database of its own, in its /var/lib/rpm (as on RHEL). Nothing the
  # package needs is in that root, hence --nodeps; every file is taken, documentation too.
  root=$work/root
  mkdir -p "$root"
  rpm_in_root=(env "HOME=$work/home" rpm --root "$root" --dbpath /var/lib/rpm)
  "${rpm_in_root[@]}" --initdb
  "${rpm_in_root[@]}" --install --nodeps --includedocs "$rpm" >"$work/install.log" 2>&1 ||
    fail "rpm --install failed: $(cat "$work/install.log")"
  [ "$("${rpm_in_root[@]}" --query tessaro-ofx)" = "$(basename "$rpm" .rpm)" ] ||
    fail "after the install rpm records '$("${rpm_in_root[@]}" --query tessaro-ofx)'"
  "${rpm_in_root[@]}" --verify --nodeps tessaro-ofx >"$work/verify.log" 2>&1 || fail "rpm --verify: $(cat "$work/verify.log")"
  diff <({ rpm_tree | awk '{ print $2 }'; printf '%s\n' "${rpm_parents[@]}"; } | sort) \
    <(cd "$root" && find . -mindepth 1 -path ./var -prune -o -print | sed 's|^\.||' | sort) ||
    fail "the installed files differ from the package's tree (expected < > found)"
  same_bundles "$tree" "$root/usr/OFX/Plugins"
  loads_and_renders "$host" "$tree" "$root/usr/OFX/Plugins" "$work"
  env -u OFX_PLUGIN_PATH "$host" scan --json --root "$root" >"$work/scan.json" || fail "ofxhost scan failed"
  for name in "${names[@]}"; do
    id=$(identifier "$name")
    found=$(jq -r --arg id "$id" '[.binaries[].plugins[] | select(.identifier == $id) | .usable] | map(tostring) | join(" ")' \
      "$work/scan.json")
    [ "$found" = true ] || fail "the scan of $root lists $id as [$found], not once and usable: $(cat "$work/scan.json")"
  done
  outside=$(jq -r --arg folder "$root/usr/OFX/Plugins/" '.binaries[].binary | select(startswith($folder) | not)' "$work/scan.json")
  [ -z "$outside" ] || fail "the scan found binaries outside $root/usr/OFX/Plugins: $outside"
  [ "$(jq '.duplicates | length' "$work/scan.json")" = 0 ] || fail "the scan reports duplicates: $(jq -c .duplicates "$work/scan.json")"

  "${rpm_in_root[@]}" --erase tessaro-ofx >"$work/remove.log" 2>&1 || fail "rpm --erase failed: $(cat "$work/remove.log")"
  # Left: only the empty folders above the package's, which it never owned.
  diff <(printf '%s\n' "${rpm_parents[@]}" | sort) \
    <(cd "$root" && find . -mindepth 1 -path ./var -prune -o -print | sed 's|^\.||' | sort) ||
    fail "the removal left more than the empty folders above the package's (expected < > found)"
  ! "${rpm_in_root[@]}" --query tessaro-ofx >/dev/null 2>&1 || fail "rpm still knows tessaro-ofx after the removal"
  [ "$(machine_state)" = "$before" ] || fail "the machine's /usr/OFX or rpm database ($machine_db) changed"
  echo "installed with rpm into $root, loaded and rendered there, removed without a trace"
  ;;

*) fail "unknown mode (contents, control, lintian, install, tarball, rpm-contents, rpm-header, rpm-requires, rpmlint, rpm-install)" ;;
esac
