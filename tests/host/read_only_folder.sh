#!/usr/bin/env bash
# The host on a demo database whose folder and files cannot be written: it stops before it writes anything
# and says once, in the user's language, which folder cannot be written. Then its first start under a home
# folder that cannot be written: it says where the demo cannot be made and why. Run by root, whom the files'
# rights do not stop, the host runs as nobody, the files being his, and from a copy of its own files that
# nobody reaches wherever the checkout lies (a clone in root's home).
set -euo pipefail
host=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
QT_QPA_PLATFORM=offscreen "$host" --db "$work/db" --open romaneio --screenshot "$work/feito.png" >/dev/null 2>&1

como=()
if [ "$(id -u)" -eq 0 ]; then
  mkdir "$work/bin"
  # The host and the libraries it loads from its own folder; hard links where the file system allows them.
  for f in "$host" "$(dirname "$host")"/*.so; do
    ln "$f" "$work/bin/" 2>/dev/null || cp "$f" "$work/bin/"
  done
  host=$work/bin/$(basename "$host")
  chown -R nobody "$work/db"
  como=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
chmod -R a-w "$work/db"
antes=$(cd "$work/db" && ls -A && md5sum -- *)

rc=0
falhou() { echo "$1 (exit $rc):"; cat "$work/erro.txt"; exit 1; }
said() { grep -qxF "$1" "$work/erro.txt" || falhou "$2"; }

env HOME="$work" QT_QPA_PLATFORM=offscreen "${como[@]}" "$host" --db "$work/db" --language 3 --open romaneio \
  --screenshot "$work/tela.png" 2>"$work/erro.txt" || rc=$?
[ "$rc" -eq 1 ] || falhou "the host did not stop"
[ "$(grep -c '^quillora-host:' "$work/erro.txt")" -eq 1 ] || falhou "not said once"
said "quillora-host: The database folder $work/db cannot be written to." "the folder is not named in the user's language"
said "Nothing was deleted. Try again once you have permission to write there." "no word of what to do"
[ "$antes" = "$(cd "$work/db" && ls -A && md5sum -- *)" ] || falhou "the folder changed"

# The first start, on the default demo database under a home that takes no new folder.
mkdir -m 555 "$work/casa"
rc=0
env -u XDG_DATA_HOME HOME="$work/casa" QT_QPA_PLATFORM=offscreen "${como[@]}" "$host" --language 2 --open romaneio \
  --screenshot "$work/tela.png" 2>"$work/erro.txt" || rc=$?
[ "$rc" -eq 1 ] || falhou "the host did not stop on its first start"
demo=$work/casa/.local/share/quillora-host/demo
said "Creando la base de datos de demostración en $demo" "the demo's making not told in the user's language"
said "quillora-host: La base de datos de demostración no se puede crear en $demo: no se puede escribir en la carpeta $work/casa." \
  "the folder that takes no write is not named in the user's language"
said "No se borró nada. Inténtelo de nuevo cuando tenga permiso de escritura." "no word of what to do on the first start"
[ -z "$(ls -A "$work/casa")" ] || falhou "the home folder changed"
