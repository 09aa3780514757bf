#!/usr/bin/env bash
# The dispatcher's road through the real host, at a 1366x768 screen with a window manager, driven only with
# the keyboard and the mouse: the register and its listing printed to a PDF file, a manifest's detail and its
# empty departure hour typed, an order added in the load assembly, a loading position, a save with Alt+G, a
# save refused for an empty date, a manifest cancelled with a reason, the list read again for one manifest
# with Alt+L, the loading list printed to a PDF file, and the host started again on what was saved; then the
# order editor with an item opened from it, and the order register, which the suite opens and the module
# does not, shown by the screen gallery. The database
# is read after each step, the words of every message box and the rows of a list through the desktop's
# accessibility bus, the printed pages are read back, every window opened must fit the screen with its
# title bar, and every text of the order register's grid must show whole.
# The suite runs its own X server and session bus and fails when it cannot start them.
#   dispatcher_road.sh HOST_BINARY [GALLERY_BINARY]   (the gallery beside the host by default)
set -uo pipefail
# A session bus of the road's own carries the accessibility bus the windows' words are read from.
if [ -z "${E2E_OWN_BUS:-}" ]; then
  E2E_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
host_bin=$1
gallery_bin=${2:-$(dirname "$host_bin")/screen-gallery}
here=$(cd "$(dirname "$0")" && pwd)
SCREEN_W=1366
SCREEN_H=768
LIMIT=${E2E_WAIT_SECONDS:-15} # the longest wait for one window or one answer

work=$(mktemp -d)
db=$work/db
pids=()
failures=0
step=""
shot=0

cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  if [ "$failures" -eq 0 ]; then rm -rf "$work"; else echo "pictures and logs kept in $work"; fi
}
trap cleanup EXIT

picture() { # a picture of the screen, for a failure
  shot=$((shot + 1))
  import -window root "$work/failure-$shot.png" 2>/dev/null && echo "  picture: $work/failure-$shot.png"
}
fail() { # a check failed: the road goes on where it can
  echo "FAIL [$step] $*"
  failures=$((failures + 1))
  picture
}
fatal() { # the road cannot go on
  echo "FAIL [$step] $*"
  failures=$((failures + 1))
  picture
  [ -f "$work/host.log" ] && { echo "--- host output:"; cat "$work/host.log"; }
  exit 1
}
begin() { step=$1; echo "== $step ($SECONDS s)"; }

# ---- the X server, the window manager, the host ----

begin "X server"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for ((t = 0; t < 100; t++)); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fatal "Xvfb did not start"; }
export DISPLAY=:$(tr -d '\n' <"$work/display")
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for ((t = 0; t < 100; t++)); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
xdotool get_desktop >/dev/null 2>&1 || fatal "the window manager did not start"

begin "accessibility bus"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
a11y() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
for ((t = 0; t < 100; t++)); do a11y && break; sleep 0.1; done
a11y || { cat "$work/atspi.log"; fatal "the accessibility bus did not start"; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The road's own readers run on the real clock: under the date run's faketime, Python's timed waits fail
# (its sleep's deadline is taken for a faked time).
py() { env -u LD_PRELOAD -u FAKETIME /usr/bin/python3 "$@"; }
ui() { py "$here/ui.py" "$@"; }

# ---- reading the database ----

sql() { # one statement on the demo folder, every schema attached
  local attach="" f
  for f in "$db"/TORVA*.db; do attach+="ATTACH '$f' AS $(basename "$f" .db);"; done
  sqlite3 -batch -noheader -cmd ".timeout 5000" "$db/main.db" "$attach $1"
}
expect_sql() { # expect_sql WHAT EXPECTED STATEMENT: the database comes to hold it within the time limit
  local got t
  for ((t = 0; t < LIMIT * 4; t++)); do
    got=$(sql "$3" 2>&1)
    [ "$got" = "$2" ] && return 0
    sleep 0.25
  done
  fail "$1: the database holds '$got', not '$2'"
}

# ---- windows ----

# wait_window NAME_REGEX: the id of the visible window of that name, within the time limit.
wait_window() {
  local id t
  for ((t = 0; t < LIMIT * 10; t++)); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1)
    if [ -n "$id" ]; then
      sleep 0.5 # the first paint and the window manager's placing
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
# wait_gone ID: the window closes within the time limit.
wait_gone() {
  local t
  for ((t = 0; t < LIMIT * 10; t++)); do
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
is_open() { xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"; }
open_window() { # open_window NAME_REGEX WHAT: waits, checks it fits; its id in $win
  win=$(wait_window "$1") || fatal "$2 did not open (no window named $1)"
  fits "$win" "$2"
  known+=("$win")
}
# fits ID WHAT: the window and its frame (title bar and borders) lie within the screen.
fits() {
  local x y w h l r t b
  x=$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$1" 2>/dev/null | awk '/Height:/ {print $2}')
  [ -n "$x" ] || return 0 # closed already
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //; s/,//gp')
  [[ "$l$r$t$b" =~ ^[0-9]+$ ]] || { l=0 r=0 t=0 b=0; } # a window without a frame
  if [ $((x - l)) -lt 0 ] || [ $((y - t)) -lt 0 ] || [ $((x + w + r)) -gt $SCREEN_W ] \
     || [ $((y + h + b)) -gt $SCREEN_H ]; then
    fail "$2 does not fit the ${SCREEN_W}x${SCREEN_H} screen: ${w}x${h} at $x,$y with a frame of $l $r $t $b"
  fi
}
focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
typed() { xdotool type --delay 60 "$1"; sleep 0.3; }
# click_at ID FX FY: a click at that fraction of the window's width and height (with no --sync: see click_on).
click_at() {
  local w h
  w=$(xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$1" 2>/dev/null | awk '/Height:/ {print $2}')
  xdotool mousemove --window "$1" "$(awk -v a="$w" -v f="$2" 'BEGIN {print int(a * f)}')" \
    "$(awk -v a="$h" -v f="$3" 'BEGIN {print int(a * f)}')" click 1
  sleep 0.3
}
# click_on "X Y": a click at that point of the screen (as ui.py gives it). The X server takes the move
# before the click; a --sync would wait for a move that does not come when the pointer is there already.
click_on() {
  xdotool mousemove ${1% *} ${1#* } click 1
  sleep 0.3
}
# print_to_pdf FILE: the print dialog that opens, its printer the PDF file FILE; true once the file is
# there. The file's field has no key of its own, so a click puts the cursor in it.
print_to_pdf() {
  local printing at t
  open_window '^Imprimir$' "the print dialog"
  printing=$win
  at=$(ui centre "Imprimir" text '\.pdf$') || fatal "the print dialog shows no PDF file to print to"
  click_on "$at"
  key ctrl+a
  typed "$1"
  key Return                  # "&Imprimir", the default button
  wait_gone "$printing" || fatal "the print dialog did not close"
  for ((t = 0; t < LIMIT * 10; t++)); do [ -s "$1" ] && pdfinfo "$1" >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "no PDF file printed ($1)"
  return 1
}
# message: the message box that opens over the road's windows, within the time limit, checked to fit; its
# caption in $caption and the words it shows in $said, a line each. The box stays open, with the keyboard's
# focus.
known=()
message() {
  local id="" t w
  for ((t = 0; t < LIMIT * 10; t++)); do
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      [[ " ${known[*]} " == *" $w "* ]] || { id=$w; break 2; }
    done
    sleep 0.1
  done
  caption=""
  [ -n "$id" ] || return 1
  sleep 0.3
  caption=$(xdotool getwindowname "$id")
  said=$(ui texts "$caption")
  known+=("$id")
  fits "$id" "the message box \"$caption\""
}
# says CAPTION TEXT WHAT: the box met last came with that caption and shows that text, whole, on a line of its own.
says() {
  [ "$caption" = "$1" ] || fail "$3 came as '$caption', not '$1'"
  grep -qxF -- "$2" <<<"$said" || fail "$3 said '${said//$'\n'/ | }', not '$2'"
}

# ---- the road ----

begin "host on a fresh demo database"
"$host_bin" --db "$db" >"$work/host.log" 2>&1 &
host_pid=$!
pids+=($host_pid)
open_window '^Quillora$' "the host's main window"
main=$win
expect_sql "the demo's meat packer" "FRIG" "SELECT RAMO_ATIVIDADE FROM TORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"
expect_sql "manifest 1050 before the road" "A|1|0" \
  "SELECT R.SITUACAO, COUNT(P.SEQUENCIAL_PEDIDO), R.LIBERADO FROM TORVA_VEN.ROMANEIO R
   LEFT JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO WHERE R.SEQUENCIAL_ROMANEIO = 1050"

begin "open the register"
focus "$main"
key alt+r
key Return # "Romaneios", the first of the menu
open_window '^Romaneios$' "the register"
register=$win

begin "read the list for one manifest with Alt+L"
# The number typed into "Romaneio", and Alt+L with the cursor still there: "&Localiza", though "&Legenda"
# shares its L. The list shows that manifest alone; with the number emptied (0), all of them again.
# list_shows FIRST_CELLS: the list's rows come to begin with these cells, one a line, within the time limit.
list_shows() {
  local t
  for ((t = 0; t < LIMIT * 4; t++)); do
    listed=$(ui rows "Romaneios")
    [ "$(sed 1d <<<"$listed" | cut -f1)" = "$1" ] && return 0
    sleep 0.25
  done
  fail "the list shows '$(sed 1d <<<"$listed" | cut -f1 | tr '\n' ' ')', not '${1//$'\n'/ }'"
}
all=$(ui rows "Romaneios" | sed 1d | cut -f1)
grep -qx 1050 <<<"$all" || fatal "the register does not list manifest 1050: ${all//$'\n'/ }"
at=$(ui field "Romaneios" "Romaneio") || fatal "the register shows no field \"Romaneio\""
for number in 1050 0; do
  click_on "$at"
  key ctrl+a
  typed $number
  key alt+l
  if [ $number = 0 ]; then list_shows "$all"; else list_shows $number; fi
  # The cursor still in the number: no other control took it, and no window opened over the register.
  focused=$(ui focus "Romaneios")
  [ "$focused" = "text"$'\t'"$number" ] || fail "after Alt+L the cursor is in '${focused//$'\t'/: }', not in the number"
done

begin "open manifest 1050"
click_at "$register" 0.5 0.85 # the list's empty room below its rows
typed 1050                    # the list finds the number as it is typed
key alt+a                     # "&Altera"
open_window '^Detalhes Romaneio$' "the manifest detail"
detail=$win
expect_sql "the manifest opened" "A|1" \
  "SELECT SITUACAO, COUNT(*) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"

begin "type the departure hour into its empty field, and a note"
expect_sql "manifest 1050 without a departure hour or notes" "1|1" \
  "SELECT HORARIO_SAIDA IS NULL, OBSERVACOES IS NULL FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"
# The detail opens with the cursor in "Data"; the departure date and then its hour follow.
key Tab
key Tab
typed 1400
key Tab
# An invoice's access key in the notes: a word wider than the listing's column can be.
note="Chave NF-e 50240612345678000190550010000123451234567890 conferir lacres"
at=$(ui field "Detalhes Romaneio" "Observações") || fatal "the detail shows no \"Observações\""
click_on "$at"
typed "$note"

begin "add an available order in the load assembly"
key alt+c                     # the tab "&Carga"
# "Montagem", beside the load list (the list keeps Tab for its cells), has no key of its own.
at=$(ui centre "Detalhes Romaneio" "push button" '^Montagem$') || fatal "the tab \"Carga\" shows no \"Montagem\""
click_on "$at"
open_window '^Montagem do Romaneio 1050' "the load assembly"
assembly=$win
typed 3502                    # order 3502 in the available list
key alt+a                     # "&Adiciona"
expect_sql "order 3502 on the load" "1050" "SELECT SEQUENCIAL_ROMANEIO FROM TORVA_VEN.PEDIDO WHERE NUMERO_PEDIDO = 3502"

begin "set a loading position"
key alt+o                     # "&Ordem Carregamento"
open_window '^Detalhes Ordem Carregamento$' "the loading order"
order=$win
# The list starts on its highest position, the order just added; position 1 is order 3507's. A click in the
# list's empty room gives it the keys; Ctrl+Home goes to the first row's position.
click_at "$order" 0.5 0.8
key ctrl+Home
typed 1
key Return
# "Existe outro pedido com esta mesma ordem (Pedido: 3507), deseja reorganizar ...?": Yes, its default.
message || fail "no question on a position taken twice"
says "Confirmação" "Existe outro pedido com esta mesma ordem (Pedido: 3507), deseja reorganizar o mesmo e o(s) demais subsequente(s) ?" \
  "the question on a taken position"
key Return
message || fail "no word after renumbering"
says "Informação" "Pedidos reorganizados !" "the word after renumbering"
key Return
expect_sql "the positions renumbered" "3502:1,3507:2" \
  "SELECT GROUP_CONCAT(NUMERO_PEDIDO || ':' || ORDEM_CARREGAMENTO) FROM
   (SELECT NUMERO_PEDIDO, ORDEM_CARREGAMENTO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 1050 ORDER BY 2)"
key alt+s                     # "&Sair"
wait_gone "$order" || fatal "the loading order did not close"
key alt+s
wait_gone "$assembly" || fatal "the load assembly did not close"

begin "save with Alt+G"
# The manifest as it stood before the detail opened, but for what the road changed (the hour and the note
# it typed).
header_sql="SELECT DATA, DATA_SAIDA, PLACA_VEICULO, SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA
  FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"
header_before=$(sql "$header_sql")
key alt+e                     # back to "G&eral"
key alt+g                     # "&Grava", with the cursor where the detail left it: saved, the detail closes
wait_gone "$detail" || fatal "the detail did not close with its save"
# The meat packer's detail releases its manifest for the expedition as it opens; the save stores it, the
# hour and the note typed, and keeps the date, the departure date, the plate, the carrier and the driver
# as they were.
expect_sql "the manifest saved" "1|A" \
  "SELECT LIBERADO, SITUACAO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"
expect_sql "the departure hour typed" "14:00" \
  "SELECT HORARIO_SAIDA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"
expect_sql "the note typed" "$note" "SELECT OBSERVACOES FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"
expect_sql "the manifest's header kept" "$header_before" "$header_sql"

begin "print the register's listing to a PDF file"
# The list read again (Alt+L) shows the note saved. Every column the list shows, and every value of its
# rows as the list shows them (the note's key broken across lines), at 7 points or more.
key alt+l
for ((t = 0; t < LIMIT * 4; t++)); do
  listed=$(ui rows "Romaneios") && grep -qF -- "$note" <<<"$listed" && break
  sleep 0.25
done
grep -qF -- "$note" <<<"$listed" || fail "the list read again does not show the note saved"
key alt+i                     # "&Imprime"
open_window '^Visualização$' "the listing's preview"
preview=$win
key alt+i                     # the preview's "&Imprime"
if print_to_pdf "$work/listagem.pdf"; then
  tr '\t' '\n' <<<"$listed" | py "$here/printed_words.py" "$work/listagem.pdf" 7 >"$work/listagem.txt" \
    || fail "the printed listing: $(head -5 "$work/listagem.txt") ($(wc -l <"$work/listagem.txt") in $work/listagem.txt)"
fi
key alt+r                     # the preview's "Sai&r"
wait_gone "$preview" || fatal "the listing's preview did not close"
# The list read again stands on its first row: back to manifest 1050, found as its number is typed.
click_at "$register" 0.5 0.85
typed 1050

begin "empty the date and try to save"
data_before=$(sql "SELECT DATA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050")
# Opened again, the detail puts the cursor into "Data", its first field.
key alt+a
open_window '^Detalhes Romaneio$' "the manifest detail opened again"
detail=$win
key ctrl+a
key BackSpace
key alt+g                     # the cursor still in the emptied date
# "Atenção! Data não informada, verifique!", a warning.
if message; then
  says "Advertência" "Atenção! Data não informada, verifique!" "the empty date's refusal"
  key Return
else
  fail "no refusal of an empty date"
fi
expect_sql "the date kept" "$data_before" "SELECT DATA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"
if is_open "$detail"; then
  key alt+s                   # leave unsaved: "Não" to a question on the pending change
  if LIMIT=3 message; then key alt+n; fi
  wait_gone "$detail" || fatal "the detail did not close"
else
  fail "the detail closed as if the empty date were saved"
fi
expect_sql "the date still kept" "$data_before" "SELECT DATA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"

begin "change the date and save"
# The next day, at the hour the manifest has; the control takes the digits of its mask.
shown_sql="SELECT strftime('%d/%m/%Y', DATA + 2415018.5) || CASE WHEN strftime('%H:%M:%S', DATA + 2415018.5) = '00:00:00'
  THEN '' ELSE strftime(' %H:%M:%S', DATA + 2415018.5) END FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"
old_shown=$(sql "$shown_sql")
new_day=$(sql "SELECT strftime('%d%m%Y', DATA + 2415018.5 + 1) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050")
new_date=$(sql "SELECT DATE(DATA + 2415018.5 + 1) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050")
key alt+a
open_window '^Detalhes Romaneio$' "the manifest detail opened a third time"
detail=$win
key ctrl+a
typed "$new_day"
key alt+g                     # the cursor still in the date
if message; then
  # What the date becomes is the control's to say; the question names the old date as the manifest had it.
  grep -qE "^A Data do Romaneio Foi Alterada de: ${old_shown} para ${new_day:0:2}/${new_day:2:2}/${new_day:4}( [0-9:]{8})? deseja Continuar\?\$" <<<"$said" \
    || fail "the changed date's question said '${said//$'\n'/ | }'"
  [ "$caption" = "Informação" ] || fail "the changed date's question came as '$caption'"
  key alt+s                   # "&Sim"
else
  fail "no question on a changed date"
fi
wait_gone "$detail" || fatal "the detail did not close with its save"
expect_sql "the new date saved" "$new_date" \
  "SELECT DATE(DATA + 2415018.5) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"

begin "cancel a manifest with a reason"
expect_sql "manifest 1005 before" "A||0" \
  "SELECT R.SITUACAO, R.ID_MOTIVO_CANCELAMENTO, COUNT(P.SEQUENCIAL_PEDIDO) FROM TORVA_VEN.ROMANEIO R
   LEFT JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO WHERE R.SEQUENCIAL_ROMANEIO = 1005"
click_at "$register" 0.5 0.85
typed 1005
key alt+c                     # "&Cancelar"
open_window '^Informe o Motivo do Cancelamento$' "the cancellation reason"
reason=$win
click_at "$reason" 0.7 0.5    # the list of reasons opens
key Down                      # its first reason
key Return
key alt+o                     # "&OK"
# "Confirma o Cancelamento do Romaneio 1005?"
if message; then
  says "Cancelar Romaneio" "Confirma o Cancelamento do Romaneio 1005?" "the cancellation's question"
  key alt+s                   # "&Sim"
else
  fail "no question before cancelling"
fi
wait_gone "$reason" || fatal "the cancellation reason did not close"
sleep 0.5
expect_sql "manifest 1005 cancelled with its reason" "C|1|QUILLORA" \
  "SELECT SITUACAO, ID_MOTIVO_CANCELAMENTO IS NOT NULL, USUARIO_CANCELAMENTO FROM TORVA_VEN.ROMANEIO
   WHERE SEQUENCIAL_ROMANEIO = 1005"
expect_sql "the other manifests as they were" "A" "SELECT SITUACAO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"

begin "leave"
key alt+s                     # the register's "&Sair"
wait_gone "$register" || fail "the register did not close"
focus "$main"
key alt+s                     # the host's menu "&Sair"
key Return
for ((t = 0; t < LIMIT * 10; t++)); do kill -0 "$host_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$host_pid" 2>/dev/null && fatal "the host did not quit"

begin "the host again, on the loading order of manifest 1001"
# Started again on the folder it left, the host keeps what was saved, and goes the user's way through the
# register, the detail and the load assembly to the loading order.
"$host_bin" --db "$db" --open ordem:1001 >"$work/host-again.log" 2>&1 &
host_pid=$!
pids+=($host_pid)
known=()
open_window '^Detalhes Ordem Carregamento$' "the loading order reached by --open"
order=$win
grep -E "did not open|criando-o de novo|Criando o banco" "$work/host-again.log" && fail "the host's second start"
expect_sql "everything saved still there" "1050:1|1050:2|$new_date|C|1" \
  "SELECT (SELECT SEQUENCIAL_ROMANEIO || ':' || ORDEM_CARREGAMENTO FROM TORVA_VEN.PEDIDO WHERE NUMERO_PEDIDO = 3502)
     || '|' || (SELECT SEQUENCIAL_ROMANEIO || ':' || ORDEM_CARREGAMENTO FROM TORVA_VEN.PEDIDO WHERE NUMERO_PEDIDO = 3507)
     || '|' || (SELECT DATE(DATA + 2415018.5) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050)
     || '|' || (SELECT SITUACAO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1005)
     || '|' || (SELECT LIBERADO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050)"

begin "print the loading list to a PDF file"
pdf=$work/ordem-1001.pdf
focus "$order"
key alt+i                     # "&Imprime"
if print_to_pdf "$pdf"; then
  # Every heading, and every value of the manifest's orders, whole on the page.
  values=$(sql "SELECT C.RAZAO_SOCIAL, IFNULL(SE.DESCRICAO, ''),
      IFNULL(LE.ENDERECO || ' ' || LE.NUMERO, C.ENDERECO || ' ' || C.NUMERO), IFNULL(LE.BAIRRO, C.BAIRRO),
      CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CI.DESCRICAO || ' (' || CI.UF || ')'
           ELSE LE.CIDADE || ' (' || CL.UF || ')' END
    FROM TORVA_VEN.PEDIDO P JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
    LEFT JOIN TORVA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
                                        AND LE.CODIGO_CLIENTE = P.CODIGO_CLIENTE
    LEFT JOIN TORVA_FIN.CIDADE CL ON CL.ID_CIDADE = LE.CODIGO_CIDADE
    LEFT JOIN TORVA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE
    LEFT JOIN TORVA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = C.ID_SETOR_ENTREGA
   WHERE P.SEQUENCIAL_ROMANEIO = 1001 AND P.SITUACAO = 'A'" | tr '|' '\n')
  headings=$'Ordem Carregamento\nPedido\nCliente\nRazão Social\nSetor Entrega\nEndereço\nBairro\nCidade\nPeso Bruto'
  py "$here/printed_words.py" "$pdf" 7 <<<"$headings"$'\n'"$values" \
    || fail "the printed loading list"
fi

begin "the order editor shown by the gallery, an item opened with \"~\""
# Once the gallery shows a screen it is the user's: the window a click opens stays open, and what closing it
# asks is asked.
"$gallery_bin" --show TF_DigitacaoPedidoDetalhe >"$work/gallery-editor.log" 2>&1 &
gallery_pid=$!
pids+=($gallery_pid)
open_window '^Detalhe Pedido$' "the order editor"
editor=$win
at=$(E2E_APPLICATION=screen-gallery ui centre "Detalhe Pedido" "push button" '^~$') \
  || fatal "the order editor shows no \"~\""
click_on "$at"
open_window '^Detalhe Itens$' "the item editor opened by \"~\""
item=$win
known+=($(xdotool search --onlyvisible --name '.')) # the gallery's windows on the way: no message box
focus "$item"
key alt+s                     # "&Sair"
E2E_APPLICATION=screen-gallery message || fatal "the item editor closed asking nothing"
says "Confirmação" "Dados alterados. Deseja gravar o registro?" "closing the item editor"
key alt+n                     # "&Não": nothing saved
wait_gone "$item" || fail "the item editor did not close"
is_open "$editor" || fail "the order editor closed with its item editor"
focus "$editor"
key alt+s                     # "&Sair"
for ((t = 0; t < LIMIT * 10; t++)); do kill -0 "$gallery_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$gallery_pid" 2>/dev/null; then
  fail "the order editor did not close"
elif ! wait "$gallery_pid"; then
  fail "the gallery: $(cat "$work/gallery-editor.log")"
fi

begin "the order register, its values whole"
# The suite opens the order register; the module only exports its entry points, which do not, so the
# screen gallery shows it, on a demo database of its own, as the suite does and at this display.
"$gallery_bin" --show TF_DigitacaoPedido >"$work/gallery.log" 2>&1 &
gallery_pid=$!
pids+=($gallery_pid)
open_window '^Digitação Pedido Venda$' "the order register"
orders=$win
E2E_APPLICATION=screen-gallery py "$here/grid_whole.py" "Digitação Pedido Venda" "$work" \
  >"$work/grid.txt" 2>&1 || fail "the order register's grid: $(cat "$work/grid.txt")"
focus "$orders"
key alt+s                     # "&Sair"
for ((t = 0; t < LIMIT * 10; t++)); do kill -0 "$gallery_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$gallery_pid" 2>/dev/null; then
  fail "the order register did not close"
elif ! wait "$gallery_pid"; then
  fail "the gallery: $(cat "$work/gallery.log")"
fi

step="the road"  # the summary
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the dispatcher's road passed"
