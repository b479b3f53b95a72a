#!/usr/bin/env bash
# Fetches Debian's source packages through a private list (the deb-src
# twins of the archives the system's own lists name), never touching the
# system's apt state. Sourced by scripts/web and scripts/windows:
#
#   debian_sources_init WORK-FOLDER LOG-PREFIX
#   debian_fetch_source PACKAGE TARGET-FOLDER   # upstream tarball, unpacked once
#   debian_sources_done                         # removes the work folder

# Writes deb-src entries for the Debian archives the system's own lists name.
debian_source_lists() {
  local parts="$1" file
  mkdir -p "$parts"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" > "$parts/$(basename "$file")"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$file" > "$parts/$(basename "$file").list"
  done
  true
}

debian_sources_init() { # WORK-FOLDER LOG-PREFIX
  debian_apt_work=$1
  debian_log_prefix=$2
  debian_apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null
              -o Dir::Etc::SourceParts="$debian_apt_work/parts"
              -o Dir::State::Lists="$debian_apt_work/lists" -o Dir::Cache="$debian_apt_work/cache")
  debian_apt_ready=0
}

# Unpacks the upstream tarball of Debian's source package PACKAGE into
# TARGET-FOLDER (once; a finished unpack leaves TARGET-FOLDER/.unpacked).
debian_fetch_source() { # PACKAGE TARGET-FOLDER
  local package=$1 folder=$2 codename tarball
  [ -f "$folder/.unpacked" ] && return 0
  if [ "$debian_apt_ready" -eq 0 ]; then
    rm -rf "$debian_apt_work" && mkdir -p "$debian_apt_work/lists/partial" "$debian_apt_work/cache"
    debian_source_lists "$debian_apt_work/parts"
    # An archive without source lists (a third party's) fails its part of the
    # update only; what counts is whether Debian's source package is found.
    "${debian_apt[@]}" update >"$debian_apt_work/update.log" 2>&1 || true
    debian_apt_ready=1
  fi
  echo "$debian_log_prefix: fetching Debian's $package source package"
  # shellcheck source=/dev/null # the system's release record
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  rm -f "$debian_apt_work"/*.orig.tar.* "$debian_apt_work"/*.dsc "$debian_apt_work"/*.debian.tar.*
  # Where the security archive serves no sources, the release's own version.
  (cd "$debian_apt_work" && { "${debian_apt[@]}" source --download-only "$package" ||
                              "${debian_apt[@]}" source --download-only "$package/$codename"; }) \
    >"$debian_apt_work/source.log" 2>&1 ||
    { cat "$debian_apt_work/source.log" >&2
      echo "$debian_log_prefix: cannot fetch $package's source" >&2; return 1; }
  tarball=$(find "$debian_apt_work" -maxdepth 1 -name '*.orig.tar.*' ! -name '*.asc' | sort | head -n 1)
  rm -rf "$folder" && mkdir -p "$folder"
  tar -xf "$tarball" -C "$folder" --strip-components=1
  touch "$folder/.unpacked"
}

debian_sources_done() {
  rm -rf "$debian_apt_work"
}
