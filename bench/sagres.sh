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
#   bench/sagres.sh [--mes MM] [--escalas "20 100"] [--pasta DIR] [--sem-build]
#
# The programs are a Release build in build-release/ (the build/ of the tests stays as it is).
# The installations go to DIR (default /tmp/mirov-bench), made again on every run. The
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
MES=$(printf '%02d' "$((10#$MES))")

export MIROV_BUILD_DIR=build-release
if [ "$BUILD" = 1 ]; then
  MIROV_BUILD_TYPE=Release scripts/build mirov-cli >/dev/null
fi
CLI="$RAIZ/$MIROV_BUILD_DIR/mirov-cli"
if [ ! -x "$CLI" ]; then
  echo "Falta $CLI: rode sem --sem-build." >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$PASTA/.runtime"
fi
ISQL=(isql-fb -q -ch UTF8 -user MVNQORN8 -password kdrw)

RESPOSTAS=(--responder unidades-restos=nao --responder rateio-pendente=fechar --responder rateio-diferente=nao
           --responder varios-cheques=nao --responder sem-lancamentos=sim --responder diario-desatualizado=sim
           --responder restos-no-exercicio=nao --responder contas-duplicadas=nao)

# Seconds and peak kilobytes from a /usr/bin/time -v report.
segundos() {
  awk -F': ' '/Elapsed \(wall clock\)/ {
    n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s }' "$1"
}
memoria_kb() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }
razao() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
mb() { echo $(($1 / 1024)); }
# One line of a scale's table: label, value, target.
linha() { printf '  %s%*s %10s   %s\n' "$1" $((34 - ${#1})) '' "$2" "$3"; }

# The names a log's statements read (after FROM, JOIN and UPDATE), one a line, upper case.
nomes_lidos() {
  grep -oiE '\b(from|join|update)[[:space:]]+[A-Za-z_$][A-Za-z0-9_$]*' "$1" | awk '{ print toupper($2) }' | sort -u
}

# The calls of a selectable procedure in a log whose arguments are all literals, each once.
chamadas() {
  grep -oiE "\b$2[[:space:]]*\(([[:space:]]*(DATE|TIMESTAMP|TIME)?[[:space:]]*('[^']*'|-?[0-9.]+|NULL)[[:space:]]*,?)*\)" "$1" |
    sed -E 's/[[:space:]]+/ /g; s/ ?, ?/, /g; s/ ?\( ?/(/; s/ ?\)$/)/' | sort -u
}

# The statements of the physical floor: every table or view the log reads, whole, and every
# selectable procedure it reads with the arguments it used.
leitura_fisica() {
  local log=$1 banco=$2 saida=$3
  local catalogo="$saida.catalogo"
  "${ISQL[@]}" "$banco" >"$catalogo" 2>&1 <<'SQL'
SET HEADING OFF;
SELECT 'R ' || TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;
SELECT 'P ' || TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;
SQL
  : >"$saida"
  TABELAS=0
  PROCEDIMENTOS=0
  local nome tipo
  while read -r nome; do
    tipo=$(awk -v n="$nome" '$2 == n { print $1; exit }' "$catalogo")
    if [ "$tipo" = R ]; then
      echo "SELECT * FROM $nome;" >>"$saida"
      TABELAS=$((TABELAS + 1))
    elif [ "$tipo" = P ]; then
      local c
      c=$(chamadas "$log" "$nome")
      if [ -n "$c" ]; then
        printf 'SELECT * FROM %s;\n' "$c" >>"$saida"
        PROCEDIMENTOS=$((PROCEDIMENTOS + 1))
      else
        echo "aviso: o procedimento $nome é lido com argumentos que não são valores; fica fora do piso físico" >&2
      fi
    fi
  done < <(nomes_lidos "$log")
}

# Runs a script through isql-fb on a fresh copy of the database, timed into tempo-NAME.txt.
roda_isql() {
  local script=$1 nome=$2 o_que=$3
  cp "$ORIGINAL" "$BANCO"
  /usr/bin/time -v -o "$DIR/tempo-$nome.txt" "${ISQL[@]}" -i "$script" "$BANCO" >/dev/null 2>"$DIR/$nome-erros.txt" || true
  if [ -s "$DIR/$nome-erros.txt" ]; then
    echo "escala $ESCALA: isql-fb relatou erros $o_que (veja $DIR/$nome-erros.txt):" >&2
    head -5 "$DIR/$nome-erros.txt" >&2
  fi
}

rm -rf "$PASTA"
mkdir -p "$PASTA"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
declare -A PROPRIA
echo "referência $MES; escalas $ESCALAS; em $PASTA; $(nproc) processadores, carga $(cut -d' ' -f1-3 /proc/loadavg)"
for ESCALA in $ESCALAS; do
  DIR="$PASTA/escala-$ESCALA"
  "$CLI" demo "$DIR" --escala "$ESCALA" >/dev/null 2>"$PASTA/demo-$ESCALA.txt"
  INI="$DIR/QORN_8/QORN.INI"
  ANO=$(sed -n 's/^Ano=\([0-9]*\).*/\1/p' "$INI" | head -1)
  BANCO="$DIR/QORN_8/ARQ$ANO/QORN$ANO.FDB"
  ORIGINAL="$DIR/original.FDB"
  cp "$BANCO" "$ORIGINAL"
  for LISTA in MIROV_ELEMENTODESP_2015.XML MIROV_FONTE_RECURSO_2015.XML; do
    if ! ls "$DIR/QORN_8/TABDEF/" | grep -qix "$LISTA"; then
      cp "$RAIZ/tests/fixtures/tabdef/$LISTA" "$DIR/QORN_8/TABDEF/$LISTA"
    fi
  done
  SAIDA="$DIR/SAGRES"
  mkdir -p "$SAIDA"
  ARGS=(sagres --ini "$INI" --empresa 1 --mes "$MES" --pasta "$SAIDA" --log-erros "$DIR/LOG_ERROS.XML" "${RESPOSTAS[@]}")

  cp "$ORIGINAL" "$BANCO"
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
