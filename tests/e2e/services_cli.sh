#!/bin/sh
# The services' command line, as a player or a user timer meets it:
#   1. --deliver-notifications with nothing due exits 0 and prints nothing;
#   2. a settings file with an unknown ad option, a negative fill or a malformed store
#      address is refused at start with the file, the key and the reason (exit 2);
#   3. a bad --ads value is refused the same way.
# Usage: services_cli.sh GILDMERE DATA_ROOT WORK_DIR
set -u
game=$1 root=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
fail=0

out=$("$game" --deliver-notifications --data-dir "$work/fresh" 2>&1)
code=$?
if [ $code -ne 0 ] || [ -n "$out" ]; then
    echo "deliver-notifications on a fresh data directory: exit $code, output '$out'"
    fail=1
fi

# A copy of the game data whose settings file is the case under test.
mkdir -p "$work/data/content"
ln -s "$(cd "$root" && pwd)/assets" "$work/data/assets"
for f in "$root"/content/*; do
    [ "$(basename "$f")" = settings.json ] || ln -s "$(cd "$(dirname "$f")" && pwd)/$(basename "$f")" "$work/data/content/"
done

refuse() { # JSON KEY REASON
    printf '%s\n' "$1" > "$work/data/content/settings.json"
    out=$("$game" --headless --quit-after 1 --assets-dir "$work/data" --data-dir "$work/run" 2>&1)
    code=$?
    case "$out" in
        *"settings.json: $2: "*"$3"*) ;;
        *) echo "settings $1: wanted '$2: ...$3' in: $out"; fail=1 ;;
    esac
    [ $code -eq 2 ] || { echo "settings $1: exit $code, wanted 2"; fail=1; }
}
refuse '{"ads": {"fil": 1}}' "ads.fil" "unknown ad option"
refuse '{"ads": {"fill": -0.5}}' "ads.fill" "from 0 to 1"
refuse '{"store_prefix": "javascript:alert(1)?id="}' "store_prefix" "http:// or https://"

out=$("$game" --headless --quit-after 1 --ads fill=2 --data-dir "$work/run" 2>&1)
code=$?
case "$out" in
    *"--ads: fill: must be a number from 0 to 1"*) ;;
    *) echo "--ads fill=2: $out"; fail=1 ;;
esac
[ $code -eq 2 ] || { echo "--ads fill=2: exit $code, wanted 2"; fail=1; }

[ $fail -eq 0 ] && echo "services command line: all checks passed"
exit $fail
