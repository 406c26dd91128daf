#!/bin/sh
# Sessions of Fruit Fiesta: two runs without --seed differ in their first 20 spins, and two
# runs under the same --seed show the same 20 grids.
# Usage: kit_sessions.sh GILDMERE SCRIPT WORK_DIR
set -u
game=$1 script=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1

run() { # NAME [OPTIONS...]
    name=$1
    shift
    "$game" --headless --fixed-dt 0.1 --fast --ads fill=0 --scene SlotGame "$@" \
        --data-dir "$work/$name" --log-file "$work/$name.log" --script "$script" \
        > "$work/$name.out" 2>&1 || { echo "run $name failed:"; cat "$work/$name.out"; exit 1; }
    sed -n 's/.*kit spin: .* grid \([0-9,]*\)$/\1/p' "$work/$name.log" | head -20 > "$work/$name.grids"
    spins=$(wc -l < "$work/$name.grids")
    if [ "$spins" -lt 20 ]; then
        echo "run $name: $spins spins, 20 wanted"
        exit 1
    fi
}

run clock1
run clock2
run seeded1 --seed 7
run seeded2 --seed 7

fail=0
same=$(paste -d' ' "$work/clock1.grids" "$work/clock2.grids" | awk '$1 == $2' | wc -l)
echo "without --seed: $same of the first 20 grids match between two sessions"
if cmp -s "$work/clock1.grids" "$work/clock2.grids"; then
    echo "two sessions without --seed played the same 20 spins"
    fail=1
fi
if ! cmp -s "$work/seeded1.grids" "$work/seeded2.grids"; then
    echo "two sessions under --seed 7 differ:"
    diff "$work/seeded1.grids" "$work/seeded2.grids" | head
    fail=1
else
    echo "under --seed 7: the first 20 grids are identical"
fi
exit $fail
