#!/usr/bin/env bash
# Benchmark of the reports, relations and spreadsheets. For each demo volume (mirov-cli demo
# --escala N) it runs, each as a job of its own:
#   - every report of `mirov-cli relatorio --help` for December (PDF; the bank statement
#     "extrato" among them);
#   - the annual relations (anuais, anuais2, anuais3), the Law 4.320 file of entity 1 (lei4320)
#     and the court spreadsheet with the restos (planilha), for the whole year;
# then, through isql-fb with the output thrown away, the job's own SQL statements (mirov-cli's
# --sql-log: the floor the database sets for that work) and one read of every table and
# procedure those statements read (the physical floor). Every run starts from its own copy of
# the database as the demo left it. Per job: the time, the ratios to both floors and
# mirov-cli's peak memory; at the end, for the largest volume, the worst ratio to the physical
# floor, the largest growth of time from the first volume to the last and the largest memory.
#
#   bench/relatorios.sh [--escalas "20 100"] [--so NOME,...] [--limite S] [--pasta DIR]
#                       [--demos DIR] [--sem-build]
#
# --so runs only the jobs named (as in the table: anexo5, anuais3, planilha...). --limite S
# kills a run (mirov-cli's or isql-fb's) after S seconds and says "excedeu S s"; the job's
# ratios then count S as its time (">" before them). --demos DIR copies the installations from
# DIR/eN (a finished demo of scale N, marked by a file READY) instead of making them. The
# programs are a Release build in build-release/ (as bench/sagres.sh); every program starts
# cold, from a copy already on the disk, and mirov-cli's time includes writing its SQL log. A
# job whose first run takes under CURTO seconds is run VEZES times, and its three times are the
# medians (marked "mediana de N").
set -euo pipefail
export LC_ALL=C.UTF-8  # the labels' widths in characters
cd "$(dirname "$0")/.."
RAIZ=$(pwd)

ESCALAS="20 100"
VEZES=5    # runs of a short job
CURTO=2    # seconds: a job whose first run is shorter is short
PASTA=${MIROV_BENCH_DIR:-/tmp/mirov-bench-relatorios}
DEMOS=
SO=
LIMITE=
BUILD=1
USO='Uso: bench/relatorios.sh [--escalas "20 100"] [--so NOME,...] [--limite S] [--pasta DIR] [--demos DIR] [--sem-build]'
while [ $# -gt 0 ]; do
  case "$1" in
    --escalas) ESCALAS=$2; shift 2 ;;
    --so) SO=$2; shift 2 ;;
    --limite) LIMITE=$2; shift 2 ;;
    --pasta) PASTA=$2; shift 2 ;;
    --demos) DEMOS=$2; shift 2 ;;
    --sem-build) BUILD=0; shift ;;
    *) echo "$USO" >&2; exit 1 ;;
  esac
done
if [ -n "$LIMITE" ] && ! [[ "$LIMITE" =~ ^[1-9][0-9]*$ ]]; then
  echo "--limite: um número de segundos ($LIMITE)" >&2
  exit 1
fi

source bench/comum.sh
prepara_programas

# The jobs, in order: the reports of the help, then the year's files.
RELATORIOS=$("$CLI" relatorio --help 2>/dev/null | sed -n '/^Relatórios (NOME):/,/^$/p' | awk '/^  [a-z0-9]+  / { print $1 }' |
             grep -vx 'anuais[0-9]*' || true)
TRABALHOS="$RELATORIOS anuais anuais2 anuais3 lei4320 planilha"
if [ -n "$SO" ]; then
  for nome in ${SO//,/ }; do
    if ! grep -qwx -- "$nome" <<<"${TRABALHOS// /$'\n'}"; then
      echo "--so: não há o trabalho $nome (há: $(echo $TRABALHOS))" >&2
      exit 1
    fi
  done
  TRABALHOS=${SO//,/ }
fi

# The command line of a job, writing into $DIR/saida.
argumentos() {
  local nome=$1
  case "$nome" in
    anuais | anuais2 | anuais3)
      ARGS=(relatorio "$nome" --de "01/01/$ANO" --ate "31/12/$ANO" --saida "$DIR/saida/$nome.xlsx") ;;
    lei4320) ARGS=(lei4320 --empresa 1 --de "01/01/$ANO" --ate "31/12/$ANO" --saida "$DIR/saida/$nome.txt") ;;
    planilha) ARGS=(planilha --de "01/01/$ANO" --ate "31/12/$ANO" --restos --saida "$DIR/saida/$nome.xlsx") ;;
    *) ARGS=(relatorio "$nome" --mes 12 --saida "$DIR/saida/$nome.pdf") ;;
  esac
  ARGS+=(--ini "$INI")
}

# A time for the tables: the seconds, or "excedeu S s".
tempo() { if [ "$1" = excedeu ]; then echo "excedeu $LIMITE s"; else echo "$1 s"; fi; }
# A ratio where a time may have been cut at the limit: ">" before it then.
razao_limite() {
  local a=$1 b=$2 pre=
  if [ "$a" = excedeu ]; then a=$LIMITE; pre='>'; fi
  if [ "$b" = excedeu ]; then echo "?"; return; fi
  echo "$pre$(razao "$a" "$b")"
}

rm -rf "$PASTA"
mkdir -p "$PASTA"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
declare -A TEMPO RAZAO_FISICA MEMORIA
echo "escalas $ESCALAS; em $PASTA; $(nproc) processadores, carga $(cut -d' ' -f1-3 /proc/loadavg)${LIMITE:+; limite $LIMITE s por execução}"
for ESCALA in $ESCALAS; do
  DIR="$PASTA/escala-$ESCALA"
  prepara_demo
  mkdir -p "$DIR/saida"
  EMPENHOS=$("${ISQL[@]}" "$ORIGINAL" <<<'SET HEADING OFF; SELECT COUNT(*) FROM DESPES;' 2>/dev/null | awk 'NF && !n { print $1; n = 1 }' || true)
  echo "escala $ESCALA: $EMPENHOS empenhos"
  printf '  %-11s %14s %14s %6s %14s %7s %8s\n' trabalho mirov-cli "mesmas instr." razão "piso físico" razão memória
  for NOME in $TRABALHOS; do
    argumentos "$NOME"
    LOG="$DIR/$NOME.sql"
    # A short job is run VEZES times (the programs' start and the disk weigh on one run more
    # than on a long job); its times are the medians, its memory the largest.
    TS=() TS_ISQL=() TS_FISICO=()
    KB=
    for ((vez = 1; vez <= VEZES; vez++)); do
      copia_banco
      STATUS=0
      limitado /usr/bin/time -v -o "$DIR/tempo-$NOME.txt" "$CLI" "${ARGS[@]}" --sql-log "$LOG" >/dev/null 2>"$DIR/$NOME-mensagens.txt" ||
        STATUS=$?
      NOTA=
      if [ "$STATUS" -eq 124 ]; then
        T=excedeu
        KB=
      else
        T=$(segundos "$DIR/tempo-$NOME.txt")
        K=$(memoria_kb "$DIR/tempo-$NOME.txt")
        if [ -z "$KB" ] || [ "$K" -gt "$KB" ]; then KB=$K; fi
        if [ "$STATUS" -ne 0 ]; then NOTA="  (saída $STATUS: $(tail -1 "$DIR/$NOME-mensagens.txt" | cut -c1-60))"; fi
      fi
      T_ISQL=excedeu
      roda_isql "$LOG" "$NOME-isql" "nas mesmas instruções de $NOME" && T_ISQL=$(segundos "$DIR/tempo-$NOME-isql.txt") || true
      [ "$vez" = 1 ] && leitura_fisica "$LOG" "$BANCO" "$DIR/$NOME-leitura.sql"
      T_FISICO=excedeu
      roda_isql "$DIR/$NOME-leitura.sql" "$NOME-leitura" "na leitura física de $NOME" &&
        T_FISICO=$(segundos "$DIR/tempo-$NOME-leitura.txt") || true
      TS+=("$T") TS_ISQL+=("$T_ISQL") TS_FISICO+=("$T_FISICO")
      # Long or cut at the limit: once is enough.
      if [ "$vez" = 1 ] && { [ "$T" = excedeu ] || awk -v t="$T" -v c="$CURTO" 'BEGIN { exit !(t >= c) }'; }; then break; fi
    done
    if [ "${#TS[@]}" -gt 1 ]; then
      T=$(printf '%s\n' "${TS[@]}" | mediana)
      T_ISQL=$(printf '%s\n' "${TS_ISQL[@]}" | grep -vx excedeu | mediana)
      T_FISICO=$(printf '%s\n' "${TS_FISICO[@]}" | grep -vx excedeu | mediana)
      T_ISQL=${T_ISQL:-excedeu} T_FISICO=${T_FISICO:-excedeu}
      NOTA="$NOTA  (mediana de ${#TS[@]})"
    fi
    TEMPO[$ESCALA,$NOME]=$T
    RAZAO_FISICA[$ESCALA,$NOME]=$(razao_limite "$T" "$T_FISICO")
    MEMORIA[$ESCALA,$NOME]=${KB:-}
    printf '  %-11s %14s %14s %6s %14s %7s %8s%s\n' "$NOME" "$(tempo "$T")" "$(tempo "$T_ISQL")" "$(razao_limite "$T" "$T_ISQL")" \
      "$(tempo "$T_FISICO")" "${RAZAO_FISICA[$ESCALA,$NOME]}" "${KB:+$(mb "$KB") MB}" "$NOTA"
  done
  cp "$ORIGINAL" "$BANCO"
done

# The closing lines, for the largest volume (the last), and the growth from the first to it.
set -- $ESCALAS
PRIMEIRA=$1
ULTIMA=${!#}
{
  for NOME in $TRABALHOS; do
    r=${RAZAO_FISICA[$ULTIMA,$NOME]}
    a=${TEMPO[$PRIMEIRA,$NOME]}
    b=${TEMPO[$ULTIMA,$NOME]}
    if [ "$a" = excedeu ]; then
      g='?'
    elif [ "$b" = excedeu ]; then
      g=">$(razao "$LIMITE" "$a")"
    else
      g=$(razao_limite "$b" "$a")
    fi
    printf '%s\t%s\t%s\t%s\n' "$NOME" "$r" "$g" "${MEMORIA[$ULTIMA,$NOME]:-}"
  done
} >"$PASTA/resumo.tsv"
# The largest of a column: ">" counts as larger than the figure it precedes; "?" and "-" do not count.
maior() {
  awk -F'\t' -v c="$1" '{ v = $c; if (v == "" || v == "?" || v == "-") next; n = v; sub(/^>/, "", n); n += (v ~ /^>/) ? 1e-9 : 0
                           if (!achou || n > m) { m = n; t = v; q = $1; achou = 1 } }
                         END { if (achou) print t "\t" q; else print "-\t-" }' "$PASTA/resumo.tsv"
}
IFS=$'\t' read -r R NR < <(maior 2)
echo "pior razão ao piso físico: $R ($NR)"
if [ "$PRIMEIRA" != "$ULTIMA" ]; then
  IFS=$'\t' read -r G NG < <(maior 3)
  echo "maior crescimento de $PRIMEIRA para $ULTIMA: $G ($NG)"
fi
IFS=$'\t' read -r M NM < <(maior 4)
if [ "$M" = - ]; then
  echo "maior memória: - (-)"
else
  echo "maior memória: $(mb "$M") MB ($NM)"
fi
