#!/bin/sh
# The versions builds carry sort as dpkg sorts them: a release, the builds after it by their
# commit count, then the next release; a tagged or git-less build is the plain release.
# usage: version_order.sh CMAKE SOURCE_DIR
set -eu
cmake=$1
script=$2/cmake/BuildVersion.cmake
fail() { echo "version_order: $*" >&2; exit 1; }
version() { "$cmake" "$@" -P "$script" 2>&1; }

release=$(version -DBASE=1.9.1)
early=$(version -DBASE=1.9.1 -DCOUNT=9 -DHASH=0a1b2c3)
later=$(version -DBASE=1.9.1 -DCOUNT=12 -DHASH=ffff000)
next=$(version -DBASE=1.9.2)
tagged=$(version -DBASE=1.9.1 -DCOUNT=12 -DHASH=ffff000 -DTAGGED=ON)
[ "$early" = "1.9.1+git9.0a1b2c3" ] || fail "between releases: $early"
[ "$tagged" = "$release" ] || fail "a tagged build is not the release: $tagged"
sorts_before() {
  dpkg --compare-versions "$1" lt "$2" || fail "$1 does not sort before $2"
}
sorts_before "$release" "$early"
sorts_before "$early" "$later"
sorts_before "$later" "$next"
# Outside a clone there is nothing to count: the plain version.
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
[ "$(version -DSOURCE_DIR="$empty" -DBASE=1.9.1)" = "1.9.1" ] || fail "no git gives more than the release"
echo "version_order: $release < $early < $later < $next"
