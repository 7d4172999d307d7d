#!/usr/bin/env bash
# A blind pupil takes the quiz with the Orca screen reader: the real program on a virtual X
# screen under openbox, Orca listening on the AT-SPI bus of a private D-Bus session, every
# step made with the keyboard. What Orca says is read from its debug log, one line per
# utterance ("SPEECH OUTPUT: '…'"), written before any speech server is asked, so no sound
# device is needed. The checks are on the program's own phrases, not on Orca's wording.
#
#   orca.sh PROGRAM
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/x_session.sh"
. "$here/orca_session.sh"

expect_arguments 1 PROGRAM "$@"
program=$(realpath "$1")
require_tools Xvfb xdotool xprop xwininfo xrdb openbox tint2 dbus-run-session dbus-send orca script

if [ -z "${TT_IN_PRIVATE_SESSION:-}" ]; then
    TT_IN_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v -e 'dbus-daemon' -e 'SpiRegistry' >&2)
fi

start_orca_session

# The utterances of the current step: those after the mark it set.
mark=0 shown=0
begin_step() {
    step=$1
    mark=$(spoken_count) shown=$mark
    echo "--- $step"
}
step_utterances() { utterances | tail -n +$((mark + 1)); }

# Waits until the current step has spoken a line matching the extended regular expression,
# up to 20 seconds or as many as given. Where Orca has gone, nothing more can be heard.
heard() { step_utterances | grep -qE -- "$1"; }
wait_to_hear() {
    local tenths=$((${2:-20} * 10)) t
    for ((t = 0; t <= tenths; t++)); do
        heard "$1" && return 0
        if ! kill -0 "$orca_pid" 2>/dev/null; then
            fail "$step: Orca ended: $(tr -d '\r' <"$work/orca.log" | tail -n 5)"
            finish
        fi
        sleep 0.1
    done
    fail "$step: never heard /$1/; heard: $(step_utterances | tr '\n' '|')"
    return 1
}

# Waits until Orca has said nothing new for a second, then shows what it said since the
# last time.
settle() {
    local before after
    before=$(spoken_count)
    for ((i = 0; i < 100; i++)); do
        sleep 1
        after=$(spoken_count)
        [ "$after" -eq "$before" ] && break
        before=$after
    done
    utterances | tail -n +$((shown + 1)) | head -n $((after - shown)) | sed 's/^/    /'
    shown=$after
}

# The step said a line matching the pattern exactly once.
heard_once() {
    local count
    count=$(step_utterances | grep -cE -- "$1")
    [ "$count" -eq 1 ] || fail "$step: /$1/ heard $count times"
}

keys() { xdotool key --delay 100 "$@"; }
tabs() { local n=$1 key=${2:-Tab}; keys $(for ((i = 0; i < n; i++)); do echo "$key"; done); }

# A focused control is known by what Orca says of it: a button by its description, a cell by
# its name (the program's own texts). Keys come faster than a pupil types: Orca may skip
# the controls passed on the way and take long to catch up on a loaded machine, but it
# names the one where the keys stopped.
declare -A said_on_focus=(
    [Проверить]="^Проверяет ответ на вопрос"
    [Выход]="^Завершает тест и показывает оценку"
    [Следующий]="^Переходит к следующему вопросу"
    [Начать]="^Начинает тест"
    [Черновик]="^Проверяет столбцы черновика"
)
# The keys of the steps that follow count on the focus being there: without it, the test ends.
expect_focus() { wait_to_hear "${said_on_focus[$1]:-$1}" 60 || finish; }
first_cell() { expect_focus "(^| )$1, строка 1([^0-9]|\$)"; }


begin_step "the program starts"
start_program "$program"
wait_for_window '^Таблицы истинности$' >/dev/null || { fail "the main window did not appear"; exit 1; }
expect_focus Проверить
settle

begin_step "Проверить before the start"
keys space
wait_to_hear "Нажмите кнопку НАЧАТЬ ТЕСТ"
settle
heard_once "Нажмите кнопку НАЧАТЬ ТЕСТ"
keys Return
expect_focus Проверить
settle

begin_step "to Начать тест"
tabs 4 shift+Tab
expect_focus Начать
settle

begin_step "Начать тест"
keys space
wait_to_hear "Вопрос: 1\. Выражение: "
settle
heard_once "Вопрос: "
expression=$(step_utterances | grep -oE "Вопрос: 1\. Выражение: [^.]*" | sed 's/.*Выражение: //')
echo "question 1: $expression"

begin_step "the clock runs"
sleep 3
settle
[ -z "$(step_utterances)" ] || fail "$step: Orca spoke while the pupil did nothing"

# Start hides its button; the focus moves on to Пример, three steps before Проверить.
begin_step "to Проверить"
tabs 3
expect_focus Проверить
settle

begin_step "Проверить on an empty grid"
keys space
wait_to_hear "Введите ответ"
settle
heard_once "Введите ответ"
keys Return
expect_focus Проверить
settle

begin_step "to Следующий вопрос before a check"
tabs 2
expect_focus Следующий
settle

begin_step "Следующий вопрос on an unchecked question"
keys space
wait_to_hear "Нажмите кнопку ПРОВЕРИТЬ"
settle
heard_once "Нажмите кнопку ПРОВЕРИТЬ"
keys Return
expect_focus Следующий
settle

begin_step "back to Проверить"
tabs 2 shift+Tab
expect_focus Проверить
settle

# A wrong answer: 1 in row 1 of Результат, 16 steps back from Проверить.
begin_step "a wrong answer"
tabs 16 shift+Tab
first_cell Результат
keys 1
tabs 16
expect_focus Проверить
settle

begin_step "Проверить with the wrong answer"
keys space
wait_to_hear "Ошибка\. Был дан ответ: 1\. Ошибок: 1\.?\$"
settle
heard_once "Ошибка\. Был дан ответ"

# The focus stayed on Проверить: the next control is Выход.
begin_step "to Следующий вопрос"
keys Tab
expect_focus Выход
keys Tab
expect_focus Следующий
settle

begin_step "Следующий вопрос"
keys space
wait_to_hear "Вопрос: 2\. Выражение: "
settle
heard_once "Вопрос: "
expression=$(step_utterances | grep -oE "Вопрос: 2\. Выражение: [^.]*" | sed 's/.*Выражение: //')
echo "question 2: $expression"

# The right answer, worked out from the expression as heard: A, B (and C) in counting
# order, and the expression's value in each row.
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
echo "answer: A ${column_a[*]}, B ${column_b[*]}, C ${column_c[*]:-}, Результат ${result[*]}"

# A column top to bottom, TAB after every cell: 8 rows, the first 4 or 8 filled. The focus
# goes on to the top of the next column.
type_column() {
    local -n values=$1
    local sequence=() row
    for ((row = 0; row < 8; row++)); do
        [ "$row" -lt "$rows" ] && [ -n "${values[row]:-}" ] && sequence+=("${values[row]}")
        sequence+=(Tab)
    done
    keys "${sequence[@]}"
}

begin_step "the right answer"
tabs 5  # past Некот. логич. операции and the three header cells
first_cell A
type_column column_a
first_cell B
type_column column_b
first_cell C
type_column column_c
for draft in 1 2 3 4 5; do
    first_cell "Черновик $draft"
    tabs 8
done
first_cell Результат
type_column result
expect_focus "Заголовок черновика 1"
tabs 8  # past the draft headers, Пример, Порядок действий and Проверить черновик
expect_focus Проверить
settle

begin_step "Проверить with the right answer"
keys space
wait_to_hear "Правильно\. Был дан ответ: ${result[*]}\.?\$"
settle
heard_once "Правильно\. Был дан ответ"
# The error count stayed at 1: nothing is said of it.
heard "Ошибок" && fail "$step: the unchanged error count was spoken"

begin_step "Проверить черновик"
keys shift+Tab
expect_focus Черновик
keys space
wait_to_hear "Черновик: Ошибка\.?\$"
settle
heard_once "Черновик: "

begin_step "Выход"
tabs 2
expect_focus Выход
keys space
# Two questions, one error: 50 %, the grade 3.
wait_to_hear "Ваша оценка: 3\.?\$"
settle
heard_once "Ваша оценка"

begin_step "Выход on the grade screen"
keys space
if wait_for_exit 10; then
    [ "$program_status" -eq 0 ] || fail "the program ended with status $program_status"
else
    fail "the second Выход did not end the program"
fi

finish
