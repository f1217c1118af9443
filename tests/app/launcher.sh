#!/bin/sh
# The installed launcher: each start puts the example files that the per-user data folder lacks
# into it and starts the program in it; a file already there is never overwritten.
# Usage: launcher.sh <cmake> <build folder>
set -eu
cmake=$1
build=$2
. "$(dirname "$0")/../fixture/scratch.sh"

# Installs under a prefix, with the program replaced by a stub that tells where it was started.
install_at() { # prefix
    "$cmake" --install "$build" --prefix "$1" >/dev/null
    cat >"$1/bin/skyframe" <<'STUB'
#!/bin/sh
pwd >"$HOME/started-in"
STUB
    chmod +x "$1/bin/skyframe"
}
prefix=$work/usr
install_at "$prefix"
examples=$prefix/share/skyframe/examples

export HOME="$work/home with blanks"
mkdir -p "$HOME"
unset XDG_DATA_HOME
data=$HOME/.local/share/skyframe

# The usage and the version: the program answers, and no folder is made.
for option in --help -h --version -v; do
    (cd "$work" && "$prefix/bin/skyframe-launcher" "$option")
    [ "$(cat "$HOME/started-in")" = "$work" ] || fail "$option started in $(cat "$HOME/started-in")"
    [ ! -e "$HOME/.local" ] || fail "$option made $(find "$HOME/.local")"
done
rm "$HOME/started-in"

"$prefix/bin/skyframe-launcher"
[ "$(cat "$HOME/started-in")" = "$data" ] || fail "started in $(cat "$HOME/started-in")"
for file in sensordata.txt optidata.txt objdata.txt sensornoise.txt readme.txt; do
    cmp -s "$examples/$file" "$data/$file" || fail "$file is not the example"
done
[ "$(ls -A "$data")" = "$(ls -A "$examples")" ] || fail "other files: $(ls -A "$data")"
[ "$(ls -A "$HOME/.local/share")" = skyframe ] || fail "leftovers beside it"

# What the user changed stays changed; a file deleted comes back as the example.
echo "My camera" >"$data/sensordata.txt"
rm "$data/objdata.txt"
rm "$HOME/started-in"
"$prefix/bin/skyframe-launcher"
[ -e "$HOME/started-in" ] || fail "not started the second time"
[ "$(cat "$data/sensordata.txt")" = "My camera" ] || fail "edited file overwritten"
cmp -s "$examples/objdata.txt" "$data/objdata.txt" || fail "deleted file not brought back"
[ "$(ls -A "$data")" = "$(ls -A "$examples")" ] || fail "other files: $(ls -A "$data")"

# Started through a link, as from another folder on PATH, with the data home moved.
ln -s "$prefix/bin/skyframe-launcher" "$work/skyframe-launcher"
XDG_DATA_HOME=$work/xdg "$work/skyframe-launcher"
[ "$(cat "$HOME/started-in")" = "$work/xdg/skyframe" ] || fail "XDG_DATA_HOME not followed"
cmp -s "$examples/objdata.txt" "$work/xdg/skyframe/objdata.txt" || fail "examples not copied"

# Installed under the data home's parent, as `--prefix ~/.local` does: the program's own shared
# files lie in the data folder before the first start, beside a file of the user's.
prefix=$work/local
install_at "$prefix"
export XDG_DATA_HOME=$prefix/share
data=$XDG_DATA_HOME/skyframe
shared=$(ls -A "$data")
echo "My camera" >"$data/sensordata.txt"
"$prefix/bin/skyframe-launcher"
[ "$(cat "$HOME/started-in")" = "$data" ] || fail "started in $(cat "$HOME/started-in")"
[ "$(cat "$data/sensordata.txt")" = "My camera" ] || fail "the user's file overwritten"
for file in optidata.txt objdata.txt sensornoise.txt readme.txt; do
    cmp -s "$examples/$file" "$data/$file" || fail "$file is not the example beside the program"
done
[ "$(ls -A "$data")" = "$(printf '%s\n' $shared sensordata.txt optidata.txt objdata.txt \
    sensornoise.txt readme.txt | sort)" ] ||
    fail "other files beside the program's: $(ls -A "$data")"
echo "launcher: all checks passed"
