#!/usr/bin/env bash
# The host as a user starts it: --help and a wrong option without a display, then a picture of every
# screen --open names, on a fresh demo database, each of the screen it names (its caption), never of the
# main window.
set -euo pipefail
host=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$host" "$@"; }
nodisplay --help >"$work/help.txt"
grep -q "detalhe:N" "$work/help.txt"
rc=0
nodisplay --open nenhuma 2>"$work/erro.txt" || rc=$?
if [ "$rc" -ne 2 ] || ! grep -q 'no screen named "nenhuma"' "$work/erro.txt"; then
  echo "--open nenhuma was not a usage error (exit $rc):"; cat "$work/erro.txt"; exit 1
fi

falhas=0
while IFS='|' read -r tela titulo; do
  rm -f "$work/tela.png"
  if ! QT_QPA_PLATFORM=offscreen "$host" --db "$work/db" --open "$tela" --screenshot "$work/tela.png" \
       2>"$work/saida.txt"; then
    echo "--open $tela failed:"; cat "$work/saida.txt"; falhas=1; continue
  fi
  if ! grep -qF "Screenshot of \"$titulo\"" "$work/saida.txt" || [ ! -s "$work/tela.png" ]; then
    echo "--open $tela did not picture \"$titulo\":"; cat "$work/saida.txt"; falhas=1
  fi
done <<'TELAS'
romaneio|Romaneios
planejamento|Romaneios
fretes|Conhecimento de Transportes Rodoviário de Cargas
legenda|Legenda
detalhe:1001|Detalhes Romaneio
cancelamento:1001|Informe o Motivo do Cancelamento
motivo:1004|Motivo de Cancelamento do Pedido
login:1001|Login
remocao:1001|Informe o Motivo da Remoção de Pedidos Romaneio
montagem:1001|Montagem do Romaneio 1001
ordem:1001|Detalhes Ordem Carregamento
transbordo:1001|Detalhes Romaneio Transbordo
montagem-transbordo:1001|Pedidos
montagem-transbordo:1003|Transbordo de Notas Autorizadas
itens:1001|Itens Pedido
feriados:1001|Feriados
pedido:1001|Detalhe Pedido
certificados:1130|Detalhes Romaneio
anexos:1130|Detalhes Romaneio
anexo:1130|Romaneio - Detalhe - Anexo
TELAS

# A manifest that is not there is refused with the reason, and nothing is saved as its picture.
rc=0
QT_QPA_PLATFORM=offscreen "$host" --db "$work/db" --open detalhe:999999 --screenshot "$work/nada.png" \
  2>"$work/saida.txt" || rc=$?
if [ "$rc" -ne 1 ] || ! grep -q "there is no manifest 999999" "$work/saida.txt"; then
  echo "--open detalhe:999999 was not refused:"; cat "$work/saida.txt"; falhas=1
fi
exit "$falhas"
