#!/usr/bin/env bash
# The whole program keeps its analytics where its saves are: a won level and a lost one, played by
# the bot headless, each leave their events in the data folder's events file, the level's closing
# reports included.
#
# Usage: analytics_file_check.sh SLOWSHOT_BINARY
set -euo pipefail

game=${1:?usage: analytics_file_check.sh SLOWSHOT_BINARY}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# play ARGS...: one headless bot run in a fresh data folder; prints the events file's path.
play() {
    local folder
    folder=$(mktemp -d "$work/run.XXXX")
    "$game" --headless --seed 3 --data-dir "$folder" "$@" >"$folder/out.txt" 2>&1 ||
        fail "the run $* ended with an error: $(tail -3 "$folder/out.txt")"
    [[ -s $folder/analytics/events.jsonl ]] || fail "the run $* left no events file"
    echo "$folder/analytics/events.jsonl"
}

expect_line() {
    local file=$1 pattern=$2
    grep -q -- "$pattern" "$file" || fail "no line matching $pattern in $file:
$(cut -c1-200 "$file")"
}

won=$(play --autoplay --level 1)
expect_line "$won" '"name":"login"'
expect_line "$won" '"name":"xplay_level_1"'
expect_line "$won" '"name":"level_up","params":{"level":"1"}'
expect_line "$won" '"name":"winrate".*"status":"Completed".*"percent_complete":"1"'

lost=$(play --autoplay-idle --level 2)
expect_line "$lost" '"name":"xplay_level_2"'
expect_line "$lost" '"name":"winrate".*"status":"Failed".*"percent_complete":"0.5"'

# Every line is one whole record keyed by the install.
if bad=$(grep -vE '^\{"name":"[a-z_0-9]+",.*"installId":"[0-9a-f]{32}".*\}$' "$won"); then
    fail "lines that are not records: $bad"
fi
echo "OK"
