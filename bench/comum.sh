# What the benchmarks share (sourced by bench/sagres.sh and bench/relatorios.sh, from the
# project's root): the Release build, the environment of the programs, reading /usr/bin/time's
# reports, and the floors isql-fb sets for the statements of a mirov-cli run.
#
# The caller sets PASTA (its folder) and BUILD (1: build first) before prepara_programas; then
# CLI runs mirov-cli, ISQL isql-fb on a year database. roda_isql wants ORIGINAL (the database as
# the demo left it), BANCO (the file the programs open), DIR (where the reports go) and ESCALA;
# prepara_demo sets them.

# Builds mirov-cli in Release (unless BUILD=0) and sets CLI and the programs' environment.
prepara_programas() {
  export MIROV_BUILD_DIR=${MIROV_BUILD_DIR:-build-release}  # another only with --sem-build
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
}

# Seconds and peak kilobytes from a /usr/bin/time -v report.
segundos() {
  awk -F': ' '/Elapsed \(wall clock\)/ {
    n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s }' "$1"
}
memoria_kb() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }
razao() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
mb() { echo $(($1 / 1024)); }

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
# selectable procedure it reads with the arguments it used. Sets TABELAS and PROCEDIMENTOS.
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

# A fresh copy of the database for a timed run, on the disk before the run starts: otherwise
# the run's own forced writes and fsyncs wait behind the writing back of the copy.
copia_banco() {
  cp "$ORIGINAL" "$BANCO"
  sync
}

# The median of numbers, one a line.
mediana() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs a script through isql-fb on a fresh copy of the database, timed into tempo-NAME.txt.
# With LIMITE (seconds) set, a run that takes longer is killed: the status is 124.
roda_isql() {
  local script=$1 nome=$2 o_que=$3 status=0
  copia_banco
  limitado /usr/bin/time -v -o "$DIR/tempo-$nome.txt" "${ISQL[@]}" -i "$script" "$BANCO" >/dev/null 2>"$DIR/$nome-erros.txt" ||
    status=$?
  if [ "$status" -eq 124 ]; then return 124; fi
  if [ -s "$DIR/$nome-erros.txt" ]; then
    echo "escala $ESCALA: isql-fb relatou erros $o_que (veja $DIR/$nome-erros.txt):" >&2
    head -5 "$DIR/$nome-erros.txt" >&2
  fi
}

# The demo installation of scale ESCALA in DIR: a copy of DEMOS/eESCALA when DEMOS is set and
# that one is finished (a file READY in it), made by mirov-cli demo otherwise. Sets INI, ANO,
# BANCO (the year's database) and ORIGINAL (a copy of it as the demo left it).
prepara_demo() {
  if [ -n "${DEMOS:-}" ] && [ -e "$DEMOS/e$ESCALA/READY" ]; then
    mkdir -p "$DIR"
    cp -a "$DEMOS/e$ESCALA/QORN_8" "$DIR/"
    # The installation's own paths name the folder it was made in.
    sed -i "s|$DEMOS/e$ESCALA/|$DIR/|g" "$DIR/QORN_8/QORN.INI"
  else
    "$CLI" demo "$DIR" --escala "$ESCALA" >/dev/null 2>"$PASTA/demo-$ESCALA.txt"
  fi
  INI="$DIR/QORN_8/QORN.INI"
  ANO=$(sed -n 's/^Ano=\([0-9]*\).*/\1/p' "$INI" | head -1)
  BANCO="$DIR/QORN_8/ARQ$ANO/QORN$ANO.FDB"
  ORIGINAL="$DIR/original.FDB"
  cp "$BANCO" "$ORIGINAL"
}

# The command, killed (with what it started) after LIMITE seconds when LIMITE is set: status
# 124, once nothing holds BANCO any more.
limitado() {
  if [ -z "${LIMITE:-}" ]; then
    "$@"
    return
  fi
  local status=0
  timeout -k 10 "$LIMITE" "$@" || status=$?
  if [ "$status" -eq 137 ]; then status=124; fi  # it needed the KILL after the TERM
  if [ "$status" -eq 124 ]; then
    # The killed programs may still hold the database (the engine inside them) for a moment.
    local i
    for i in $(seq 60); do
      fuser -s "$BANCO" 2>/dev/null || break
      sleep 1
    done
  fi
  return "$status"
}
