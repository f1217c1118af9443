#!/bin/sh
# The installed launcher: its first start creates the per-user data folder with the example
# files and starts the program in it; later starts leave the folder as the user keeps it.
# Usage: launcher.sh <cmake> <build folder>
set -eu
cmake=$1
build=$2
. "$(dirname "$0")/../fixture/scratch.sh"

prefix=$work/usr
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
examples=$prefix/share/skyframe/examples
# The program is replaced by a stub that tells where it was started.
cat >"$prefix/bin/skyframe" <<'STUB'
#!/bin/sh
pwd >"$HOME/started-in"
STUB
chmod +x "$prefix/bin/skyframe"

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

# What the user changed stays changed, also a file deleted.
echo "My camera" >"$data/sensordata.txt"
rm "$data/objdata.txt"
rm "$HOME/started-in"
"$prefix/bin/skyframe-launcher"
[ -e "$HOME/started-in" ] || fail "not started the second time"
[ "$(cat "$data/sensordata.txt")" = "My camera" ] || fail "edited file overwritten"
[ ! -e "$data/objdata.txt" ] || fail "deleted file brought back"

# Started through a link, as from another folder on PATH, with the data home moved.
ln -s "$prefix/bin/skyframe-launcher" "$work/skyframe-launcher"
XDG_DATA_HOME=$work/xdg "$work/skyframe-launcher"
[ "$(cat "$HOME/started-in")" = "$work/xdg/skyframe" ] || fail "XDG_DATA_HOME not followed"
cmp -s "$examples/objdata.txt" "$work/xdg/skyframe/objdata.txt" || fail "examples not copied"
echo "launcher: all checks passed"
