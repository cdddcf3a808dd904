#!/usr/bin/env bash
# Benchmark of a month's SAGRES generation. For each demo volume (mirov-cli demo --escala N)
# it runs `mirov-cli sagres` for one reference with every file of the court's order for it,
# then through isql-fb, with the output thrown away:
#   - the same SQL statements (mirov-cli's --sql-log): the floor the database itself sets
#     for that work;
#   - one read of every table and procedure those statements read, every row fetched: the
#     physical floor, what no way of asking for the month's data can go below.
# Each of the three runs starts from its own copy of the database as the demo left it.
# It prints the times, the ratios to both floors, mirov-cli's peak memory and its own share
# (its peak minus isql-fb's on the same statements: the embedded database engine runs inside
# both), with the targets beside them.
#
#   bench/sagres.sh [--mes MM] [--escalas "20 100"] [--pasta DIR] [--demos DIR] [--sem-build]
#
# The programs are a Release build in build-release/ (the build/ of the tests stays as it is).
# The installations go to DIR (default /tmp/mirov-bench), made again on every run (or copied
# from --demos DIR, whose DIR/eN holds a finished demo of scale N, marked by a file READY). The
# court's code lists come from tests/fixtures/tabdef when the demo has none. Every question
# of the run's checks is answered so that it goes on: the time is that of the files. January
# by default: the month that sends the whole registers. Every program starts cold (each opens
# the database with the engine inside it); mirov-cli's time includes writing the SQL log.
set -euo pipefail
export LC_ALL=C.UTF-8  # the labels' widths in characters
cd "$(dirname "$0")/.."
RAIZ=$(pwd)

MES=01
ESCALAS="20 100"
PASTA=${MIROV_BENCH_DIR:-/tmp/mirov-bench}
DEMOS=
BUILD=1
while [ $# -gt 0 ]; do
  case "$1" in
    --mes) MES=$2; shift 2 ;;
    --escalas) ESCALAS=$2; shift 2 ;;
    --pasta) PASTA=$2; shift 2 ;;
    --demos) DEMOS=$2; shift 2 ;;
    --sem-build) BUILD=0; shift ;;
    *) echo "Uso: bench/sagres.sh [--mes MM] [--escalas \"20 100\"] [--pasta DIR] [--demos DIR] [--sem-build]" >&2; exit 1 ;;
  esac
done
MES=$(printf '%02d' "$((10#$MES))")

source bench/comum.sh
prepara_programas

RESPOSTAS=(--responder unidades-restos=nao --responder rateio-pendente=fechar --responder rateio-diferente=nao
           --responder varios-cheques=nao --responder sem-lancamentos=sim --responder diario-desatualizado=sim
           --responder restos-no-exercicio=nao --responder contas-duplicadas=nao)

# One line of a scale's table: label, value, target.
linha() { printf '  %s%*s %10s   %s\n' "$1" $((34 - ${#1})) '' "$2" "$3"; }

rm -rf "$PASTA"
mkdir -p "$PASTA"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
declare -A PROPRIA
echo "referência $MES; escalas $ESCALAS; em $PASTA; $(nproc) processadores, carga $(cut -d' ' -f1-3 /proc/loadavg)"
for ESCALA in $ESCALAS; do
  DIR="$PASTA/escala-$ESCALA"
  prepara_demo
  for LISTA in MIROV_ELEMENTODESP_2015.XML MIROV_FONTE_RECURSO_2015.XML; do
    if ! ls "$DIR/QORN_8/TABDEF/" | grep -qix "$LISTA"; then
      cp "$RAIZ/tests/fixtures/tabdef/$LISTA" "$DIR/QORN_8/TABDEF/$LISTA"
    fi
  done
  SAIDA="$DIR/SAGRES"
  mkdir -p "$SAIDA"
  ARGS=(sagres --ini "$INI" --empresa 1 --mes "$MES" --pasta "$SAIDA" --log-erros "$DIR/LOG_ERROS.XML" "${RESPOSTAS[@]}")

  copia_banco
  set +e
  /usr/bin/time -v -o "$DIR/tempo-mirov.txt" "$CLI" "${ARGS[@]}" --sql-log "$DIR/sagres.sql" >"$DIR/status.tsv" \
    2>"$DIR/mensagens.txt"
  STATUS=$?
  set -e
  if [ "$STATUS" -eq 4 ]; then
    echo "escala $ESCALA: a referência tem arquivos que o programa ainda não gera (saída 4): o mês não está completo" >&2
  elif [ "$STATUS" -ne 0 ]; then
    echo "escala $ESCALA: mirov-cli sagres terminou com $STATUS (2: uma verificação interrompeu; 3: cancelada):" >&2
    tail -5 "$DIR/mensagens.txt" >&2
  fi

  roda_isql "$DIR/sagres.sql" isql "nas mesmas instruções"
  leitura_fisica "$DIR/sagres.sql" "$BANCO" "$DIR/leitura.sql"
  roda_isql "$DIR/leitura.sql" leitura "na leitura física"
  cp "$ORIGINAL" "$BANCO"

  T_MIROV=$(segundos "$DIR/tempo-mirov.txt")
  T_ISQL=$(segundos "$DIR/tempo-isql.txt")
  T_FISICO=$(segundos "$DIR/tempo-leitura.txt")
  KB=$(memoria_kb "$DIR/tempo-mirov.txt")
  KB_ISQL=$(memoria_kb "$DIR/tempo-isql.txt")
  PROPRIA[$ESCALA]=$((KB - KB_ISQL))
  ARQUIVOS=$(awk -F'\t' 'NR > 1 && $0 == "" { exit } NR > 1 { n++ } END { print n + 0 }' "$DIR/status.tsv")
  LINHAS=$(awk -F'\t' 'NR > 1 && $0 == "" { exit } NR > 1 { s += $2 } END { print s + 0 }' "$DIR/status.tsv")
  INSTRUCOES=$(grep -c ';$' "$DIR/sagres.sql" || true)
  if [ "$STATUS" -eq 0 ]; then
    COMPLETO="os $ARQUIVOS arquivos da referência"
  else
    COMPLETO="$ARQUIVOS arquivos, INCOMPLETA (saída $STATUS)"
  fi
  printf 'escala %s: %s, %s linhas, %s instruções SQL; lê %s tabelas e %s procedimentos\n' \
    "$ESCALA" "$COMPLETO" "$LINHAS" "$INSTRUCOES" "$TABELAS" "$PROCEDIMENTOS"
  linha "mirov-cli sagres" "$T_MIROV s" ""
  linha "piso: as mesmas instruções" "$T_ISQL s" ""
  linha "razão ao piso" "$(razao "$T_MIROV" "$T_ISQL")" "meta <= 1,3"
  linha "piso físico: uma leitura de tudo" "$T_FISICO s" ""
  linha "razão ao piso físico" "$(razao "$T_MIROV" "$T_FISICO")" "meta <= 3"
  linha "memória máxima de mirov-cli" "$(mb "$KB") MB" "meta < 300 MB"
  linha "memória própria (menos isql-fb)" "$(mb $((KB - KB_ISQL))) MB" "meta: a mesma em todas as escalas"
done

set -- $ESCALAS
if [ $# -ge 2 ]; then
  PRIMEIRA=$1
  ULTIMA=${!#}
  awk -v a="${PROPRIA[$PRIMEIRA]}" -v b="${PROPRIA[$ULTIMA]}" -v ea="$PRIMEIRA" -v eb="$ULTIMA" 'BEGIN {
    printf "memória própria: escala %s %d MB, escala %s %d MB (%+d MB; meta: sem crescer com o volume)\n",
           ea, a / 1024, eb, b / 1024, (b - a) / 1024 }'
fi
