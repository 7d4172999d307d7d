#!/usr/bin/env bash
# A blind pupil takes the quiz in a web page with the Orca screen reader: the page served on
# 127.0.0.1, opened in Debian's Chromium (not headless) on a virtual X screen under openbox,
# Orca listening on the AT-SPI bus of a private D-Bus session, every step made with the
# keyboard. What Orca says is read from its debug log, as in the desktop program's Orca test
# (tests/real_display/orca.sh); the checks are on the program's own phrases.
#
#   orca.sh SITE_FOLDER
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/../real_display/x_session.sh"
. "$here/../real_display/orca_session.sh"

expect_arguments 1 SITE_FOLDER "$@"
site=$(realpath "$1")
require_tools Xvfb xdotool xprop xwininfo xrdb openbox tint2 dbus-run-session dbus-send orca script chromium

if [ -z "${TT_IN_PRIVATE_SESSION:-}" ]; then
    TT_IN_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v -e 'dbus-daemon' -e 'SpiRegistry' >&2)
fi

start_orca_session
mark=0
begin_step() {
    step=$1
    mark=$(spoken_count)
    echo "--- $step"
}
step_utterances() { utterances | tail -n +$((mark + 1)); }
heard() { step_utterances | grep -qE -- "$1"; }
wait_to_hear() {
    local tenths=$((${2:-20} * 10)) t
    for ((t = 0; t <= tenths; t++)); do
        heard "$1" && return 0
        kill -0 "$orca_pid" 2>/dev/null || { fail "$step: Orca ended"; finish; }
        sleep 0.1
    done
    fail "$step: never heard /$1/; heard: $(step_utterances | tr '\n' '|')"
    finish
}
keys() { xdotool key --delay 100 "$@"; }
tabs() { local n=$1 key=${2:-Tab}; keys $(for ((i = 0; i < n; i++)); do echo "$key"; done); }


# The site as a school's web server serves it.
port_file=$work/port
python3 -c '
import functools, http.server, sys
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
    functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1]))
http.server.SimpleHTTPRequestHandler.extensions_map[".wasm"] = "application/wasm"
open(sys.argv[2], "w").write(str(server.server_address[1]))
server.serve_forever()' "$site" "$port_file" >"$work/server.log" 2>&1 &
session_pids+=($!)
retry 100 test -s "$port_file" || { echo "the web server did not start"; exit 1; }

begin_step "the page loads"
chromium --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --password-store=basic --user-data-dir="$work/chromium" \
    --disable-features=Translate --lang=ru --force-renderer-accessibility --window-size=1300,740 "http://127.0.0.1:$(cat "$port_file")/" \
    >"$work/chromium.log" 2>&1 &
session_pids+=($!)
# Once the program is there, where the focus is.
wait_to_hear "^Таблицы истинности\. Проверить, кнопка" 60

begin_step "Проверить before the start"
keys space
wait_to_hear "^Внимание!\. Нажмите кнопку НАЧАТЬ ТЕСТ\. ОК, кнопка"
keys Return
wait_to_hear "^Таблицы истинности\. Проверить, кнопка"

begin_step "to Начать тест"
tabs 4 shift+Tab
wait_to_hear "^Начать тест, кнопка"

begin_step "Начать тест"
keys space
wait_to_hear "Вопрос: 1\. Выражение: "
expression=$(step_utterances | grep -oE "Вопрос: 1\. Выражение: [^.]*" | tail -n 1 | sed 's/.*Выражение: //')
echo "question 1: $expression"

# The right answer, worked out from the expression as heard.
[[ $expression == *C* ]] && variables=3 || variables=2
rows=$((1 << variables))
arithmetic=$(sed -e 's/не /!/g' -e 's/ и / \&\& /g' -e 's/ или / || /g' <<<"$expression")
declare -a column_a column_b column_c result
for ((row = 0; row < rows; row++)); do
    if [ $variables -eq 3 ]; then
        A=$((row >> 2 & 1)) B=$((row >> 1 & 1)) C=$((row & 1))
        column_c[row]=$C
    else
        A=$((row >> 1 & 1)) B=$((row & 1)) C=0
    fi
    column_a[row]=$A column_b[row]=$B
    result[row]=$((arithmetic))
done
type_column() {
    local -n values=$1
    local sequence=() row
    for ((row = 0; row < 8; row++)); do
        [ "$row" -lt "$rows" ] && [ -n "${values[row]:-}" ] && sequence+=("${values[row]}")
        sequence+=(Tab)
    done
    keys "${sequence[@]}"
}

# Start hid its button and the focus went on to Пример: Порядок действий, Проверить
# черновик, Проверить, Выход, Следующий вопрос, Некот. логич. операции, the three header
# cells, the first cell.
begin_step "the right answer"
tabs 10
wait_to_hear "^A, строка 1, поле"
type_column column_a
wait_to_hear "^B, строка 1, поле"
type_column column_b
type_column column_c
tabs 40  # the draft columns
wait_to_hear "^Результат, строка 1, поле"
type_column result
tabs 8  # the draft headers, Пример, Порядок действий, Проверить черновик
wait_to_hear "^Проверить, кнопка"

begin_step "Проверить with the right answer"
keys space
# The first check also gives the error count its first value.
wait_to_hear "Правильно\. Был дан ответ: ${result[*]}\. Ошибок: 0\.?\$"

begin_step "Следующий вопрос"
tabs 2
wait_to_hear "^Следующий вопрос, кнопка"
keys space
wait_to_hear "Вопрос: 2\. Выражение: "

begin_step "Выход"
keys shift+Tab
wait_to_hear "^Выход, кнопка"
keys space
wait_to_hear "^Внимание!\. Нажмите кнопку ПРОВЕРИТЬ\. ОК, кнопка"
keys Return
wait_to_hear "^Таблицы истинности\. Выход, кнопка"

finish
