#!/usr/bin/env bash
# Benchmark of a month's SAGRES generation. For each demo volume (mirov-cli demo --escala N)
# it runs `mirov-cli sagres` for one month with every file the program writes, then the same
# SQL statements through isql-fb with the output thrown away: the floor the database itself
# sets. It prints both times, their ratio and mirov-cli's peak memory (targets: ratio within
# 1.3, peak memory under 300 MB and not growing with the volume).
#
#   bench/sagres.sh [--mes MM] [--escalas "20 100"] [--pasta DIR] [--sem-build]
#
# The installations go to DIR (default /tmp/mirov-bench), made again on every run. The
# court's code lists come from tests/fixtures/tabdef when the demo has none. Every question
# of the run's checks is answered so that it goes on: the time is that of the files. January
# by default: the month that sends the whole registers. Both programs start cold (each opens
# the database with the engine inside it); mirov-cli's time includes writing the SQL log.
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd)

MES=01
ESCALAS="20 100"
PASTA=${MIROV_BENCH_DIR:-/tmp/mirov-bench}
BUILD=1
while [ $# -gt 0 ]; do
  case "$1" in
    --mes) MES=$2; shift 2 ;;
    --escalas) ESCALAS=$2; shift 2 ;;
    --pasta) PASTA=$2; shift 2 ;;
    --sem-build) BUILD=0; shift ;;
    *) echo "Uso: bench/sagres.sh [--mes MM] [--escalas \"20 100\"] [--pasta DIR] [--sem-build]" >&2; exit 1 ;;
  esac
done

if [ "$BUILD" = 1 ]; then
  MIROV_BUILD_TYPE=${MIROV_BUILD_TYPE:-RelWithDebInfo} scripts/build >/dev/null
fi
CLI="$RAIZ/build/mirov-cli"
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$PASTA/.runtime"
fi

RESPOSTAS=(--responder unidades-restos=nao --responder rateio-pendente=fechar --responder rateio-diferente=nao
           --responder varios-cheques=nao --responder sem-lancamentos=sim --responder diario-desatualizado=sim
           --responder restos-no-exercicio=nao --responder contas-duplicadas=nao)

# Seconds and peak kilobytes from a /usr/bin/time -v report.
segundos() {
  awk -F': ' '/Elapsed \(wall clock\)/ {
    n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s }' "$1"
}
memoria_kb() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }

rm -rf "$PASTA"
mkdir -p "$PASTA"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
declare -A MEMORIA
echo "mês $MES; escalas $ESCALAS; em $PASTA"
for ESCALA in $ESCALAS; do
  DIR="$PASTA/escala-$ESCALA"
  "$CLI" demo "$DIR" --escala "$ESCALA" >/dev/null
  INI="$DIR/QORN_8/QORN.INI"
  ANO=$(sed -n 's/^Ano=\([0-9]*\).*/\1/p' "$INI" | head -1)
  BANCO="$DIR/QORN_8/ARQ$ANO/QORN$ANO.FDB"
  for LISTA in MIROV_ELEMENTODESP_2015.XML MIROV_FONTE_RECURSO_2015.XML; do
    if ! ls "$DIR/QORN_8/TABDEF/" | grep -qix "$LISTA"; then
      cp "$RAIZ/tests/fixtures/tabdef/$LISTA" "$DIR/QORN_8/TABDEF/$LISTA"
    fi
  done
  SAIDA="$DIR/SAGRES"
  mkdir -p "$SAIDA"
  ARGS=(sagres --ini "$INI" --empresa 1 --mes "$MES" --pasta "$SAIDA" --log-erros "$DIR/LOG_ERROS.XML" "${RESPOSTAS[@]}")

  set +e
  /usr/bin/time -v -o "$DIR/tempo-mirov.txt" "$CLI" "${ARGS[@]}" --sql-log "$DIR/sagres.sql" >"$DIR/status.tsv" \
    2>"$DIR/mensagens.txt"
  STATUS=$?
  set -e
  # 4: done, but some files of the reference are not written by the program yet.
  if [ "$STATUS" -ne 0 ] && [ "$STATUS" -ne 4 ]; then
    echo "escala $ESCALA: mirov-cli sagres terminou com $STATUS (2: uma verificação interrompeu; 3: cancelada):" >&2
    tail -5 "$DIR/mensagens.txt" >&2
  fi
  /usr/bin/time -v -o "$DIR/tempo-isql.txt" \
    isql-fb -q -ch UTF8 -user MVNQORN8 -password kdrw -i "$DIR/sagres.sql" "$BANCO" >/dev/null 2>"$DIR/isql-erros.txt" || true
  if [ -s "$DIR/isql-erros.txt" ]; then
    echo "escala $ESCALA: isql-fb relatou erros (veja $DIR/isql-erros.txt):" >&2
    head -5 "$DIR/isql-erros.txt" >&2
  fi

  T_MIROV=$(segundos "$DIR/tempo-mirov.txt")
  T_ISQL=$(segundos "$DIR/tempo-isql.txt")
  KB=$(memoria_kb "$DIR/tempo-mirov.txt")
  MEMORIA[$ESCALA]=$KB
  ARQUIVOS=$(awk -F'\t' 'NR > 1 && $0 == "" { exit } NR > 1 { n++ } END { print n + 0 }' "$DIR/status.tsv")
  LINHAS=$(awk -F'\t' 'NR > 1 && $0 == "" { exit } NR > 1 { s += $2 } END { print s + 0 }' "$DIR/status.tsv")
  INSTRUCOES=$(grep -c ';$' "$DIR/sagres.sql" || true)
  RAZAO=$(awk -v a="$T_MIROV" -v b="$T_ISQL" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
  printf 'escala %s: %s arquivos, %s linhas, %s instruções SQL\n' "$ESCALA" "$ARQUIVOS" "$LINHAS" "$INSTRUCOES"
  KB_ISQL=$(memoria_kb "$DIR/tempo-isql.txt")
  printf '  mirov-cli sagres %s s   isql-fb (piso) %s s   razão %s (meta <= 1,3)\n' "$T_MIROV" "$T_ISQL" "$RAZAO"
  printf '  memória máxima: mirov-cli %d MB, isql-fb %d MB (o motor do banco roda dentro de cada um)\n' \
    $((KB / 1024)) $((KB_ISQL / 1024))
done

set -- $ESCALAS
if [ $# -ge 2 ]; then
  PRIMEIRA=$1
  ULTIMA=${!#}
  awk -v a="${MEMORIA[$PRIMEIRA]}" -v b="${MEMORIA[$ULTIMA]}" -v ea="$PRIMEIRA" -v eb="$ULTIMA" 'BEGIN {
    printf "memória: escala %s %d MB, escala %s %d MB (%+.0f%%; meta < 300 MB e sem crescer com o volume)\n",
           ea, a / 1024, eb, b / 1024, (b - a) * 100 / a }'
fi
