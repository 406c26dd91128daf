# Audits a kit run's log: every "kit screen: balance B" line opens a machine's ledger,
# every "kit spin: stake S win W balance X" line must leave X = B + wins - stakes (to the
# cent), and each ledger needs at least `min` spins (default 200) and `machines` ledgers.
function value(after,    i) {
    for (i = 1; i < NF; ++i) if ($i == after) return $(i + 1) + 0
    return 0
}
function close_ledger() {
    if (open && spins < min) { printf "ledger %d: %d spins, %d wanted\n", ledgers, spins, min; bad = 1 }
    open = 0
}
BEGIN { if (min == "") min = 200; if (machines == "") machines = 2 }
/kit screen: balance/ { close_ledger(); ledgers++; open = 1; start = value("balance"); stakes = 0; wins = 0; spins = 0 }
/kit double-up:|kit shop:/ { print "unexpected balance change: " $0; bad = 1 }
/kit spin: stake/ {
    spins++; stakes += value("stake"); wins += value("win")
    want = start + wins - stakes; got = value("balance")
    if (want - got > 0.005 || got - want > 0.005) {
        printf "ledger %d spin %d: balance %.2f, start %.2f + wins %.2f - stakes %.2f = %.2f\n", ledgers, spins, got, start, wins, stakes, want
        bad = 1
    }
}
END {
    close_ledger()
    if (ledgers < machines) { printf "%d machines played, %d wanted\n", ledgers, machines; bad = 1 }
    if (!bad) printf "kit balance check: %d machines, every spin balanced\n", ledgers
    exit bad
}
