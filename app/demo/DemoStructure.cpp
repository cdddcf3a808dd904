/*
 * Builds the demo municipality from fixed tables: budget links, expense elements, areas with their
 * programmes and actions, organs and units, the units the year's laws create, revenue codes and
 * extra-budget items. Builder::build runs its steps in a fixed order because later steps read what
 * earlier ones made. Units come before agents and budget lines, and budget lines come before extra
 * items, whose expense record numbers continue after m.lines. Extra items come before revenue
 * records, whose numbers continue after the extra ones. Random draws use two separate streams: one
 * for names and numbers, one for the law days. The free functions look up this structure or add
 * extra items to it later.
 */
#include "app/demo/DemoStructure.h"

#include <algorithm>

namespace demo {

namespace {

// ------------------------------------------------------------------ fixed tables

struct ElementRow {
    // Four dotted parts; build() splits them into categoria, grupo, modalidade and elemento.
    const char* code;  // c.g.mm.ee
    const char* name;
    Spend spend;
    // Sub-element code and name pairs.
    std::vector<std::pair<const char*, const char*>> subs;
};

// Order matters. elementOf returns the nth row with a given spend, and Spend::Benefit has two rows
// (pensions and retirements) that addLine opens together. The Personnel and FundOwn rows are
// picked by their codes, not by their spend.
const std::vector<ElementRow>& elementRows()
{
    static const std::vector<ElementRow> rows = {
        {"3.1.90.01", "APOSENTADORIAS DO RPPS, RESERVA REMUNERADA E REFORMAS DOS MILITARES", Spend::Benefit, {{"01", "APOSENTADORIAS"}}},
        {"3.1.90.03", "PENSÕES DO RPPS E DO MILITAR", Spend::Benefit, {{"01", "PENSÕES"}}},
        {"3.1.90.04", "CONTRATAÇÃO POR TEMPO DETERMINADO", Spend::Temporary, {{"01", "SALÁRIO CONTRATO TEMPORÁRIO"}}},
        {"3.1.90.11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL", Spend::Payroll, {{"01", "VENCIMENTOS E SALÁRIOS"}}},
        {"3.1.90.13", "OBRIGAÇÕES PATRONAIS", Spend::EmployerInss, {{"01", "CONTRIBUIÇÕES PREVIDENCIÁRIAS - INSS"}}},
        {"3.1.91.13", "OBRIGAÇÕES PATRONAIS - OPERAÇÕES INTRA-ORÇAMENTÁRIAS", Spend::EmployerRpps, {{"01", "CONTRIBUIÇÃO PATRONAL AO RPPS"}}},
        {"3.2.90.21", "JUROS SOBRE A DÍVIDA POR CONTRATO", Spend::Interest, {{"01", "JUROS DE EMPRÉSTIMOS"}}},
        {"3.3.50.43", "SUBVENÇÕES SOCIAIS", Spend::Grant, {{"01", "SUBVENÇÕES A ENTIDADES SEM FINS LUCRATIVOS"}}},
        {"3.3.90.14", "DIÁRIAS - CIVIL", Spend::Travel, {{"01", "DIÁRIAS NO PAÍS"}}},
        {"3.3.90.30", "MATERIAL DE CONSUMO", Spend::Material,
         {{"01", "COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS"}, {"07", "GÊNEROS DE ALIMENTAÇÃO"}, {"09", "MATERIAL FARMACOLÓGICO"},
          {"16", "MATERIAL DE EXPEDIENTE"}, {"22", "MATERIAL DE LIMPEZA E PRODUTOS DE HIGIENIZAÇÃO"},
          {"24", "MATERIAL PARA MANUTENÇÃO DE BENS IMÓVEIS"}, {"39", "MATERIAL PARA MANUTENÇÃO DE VEÍCULOS"}}},
        {"3.3.90.32", "MATERIAL, BEM OU SERVIÇO PARA DISTRIBUIÇÃO GRATUITA", Spend::Distribution, {{"01", "MATERIAL PARA DISTRIBUIÇÃO GRATUITA"}}},
        {"3.3.90.33", "PASSAGENS E DESPESAS COM LOCOMOÇÃO", Spend::Tickets, {{"01", "PASSAGENS PARA O PAÍS"}}},
        {"3.3.90.36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA", Spend::ServicePf,
         {{"06", "SERVIÇOS TÉCNICOS PROFISSIONAIS"}, {"15", "LOCAÇÃO DE IMÓVEIS"}, {"35", "SERVIÇOS DE APOIO ADMINISTRATIVO, TÉCNICO E OPERACIONAL"}}},
        {"3.3.90.39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", Spend::ServicePj,
         {{"05", "SERVIÇOS TÉCNICOS PROFISSIONAIS"}, {"16", "MANUTENÇÃO E CONSERVAÇÃO DE BENS IMÓVEIS"},
          {"17", "MANUTENÇÃO E CONSERVAÇÃO DE MÁQUINAS E EQUIPAMENTOS"}, {"19", "MANUTENÇÃO E CONSERVAÇÃO DE VEÍCULOS"},
          {"43", "SERVIÇOS DE ENERGIA ELÉTRICA"}, {"44", "SERVIÇOS DE ÁGUA E ESGOTO"}, {"58", "SERVIÇOS DE TELECOMUNICAÇÕES"},
          {"63", "SERVIÇOS GRÁFICOS E EDITORIAIS"}, {"79", "SERVIÇO DE APOIO ADMINISTRATIVO, TÉCNICO E OPERACIONAL"}}},
        {"3.3.90.40", "SERVIÇOS DE TECNOLOGIA DA INFORMAÇÃO E COMUNICAÇÃO - PESSOA JURÍDICA", Spend::Technology,
         {{"01", "LOCAÇÃO DE SOFTWARE"}, {"06", "SUPORTE DE INFRAESTRUTURA DE TIC"}}},
        {"3.3.90.47", "OBRIGAÇÕES TRIBUTÁRIAS E CONTRIBUTIVAS", Spend::Taxes, {{"10", "CONTRIBUIÇÃO PARA O PASEP"}}},
        {"3.3.90.48", "OUTROS AUXÍLIOS FINANCEIROS A PESSOAS FÍSICAS", Spend::Aid, {{"01", "AUXÍLIOS A PESSOAS CARENTES"}}},
        {"3.3.90.93", "INDENIZAÇÕES E RESTITUIÇÕES", Spend::Refund, {{"01", "INDENIZAÇÕES"}}},
        {"4.4.90.51", "OBRAS E INSTALAÇÕES", Spend::Works, {{"91", "OBRAS EM ANDAMENTO"}}},
        {"4.4.90.52", "EQUIPAMENTOS E MATERIAL PERMANENTE", Spend::Equipment,
         {{"12", "APARELHOS E UTENSÍLIOS DOMÉSTICOS"}, {"33", "EQUIPAMENTOS PARA ÁUDIO, VÍDEO E FOTO"},
          {"35", "EQUIPAMENTOS DE PROCESSAMENTO DE DADOS"}, {"42", "MOBILIÁRIO EM GERAL"}, {"52", "VEÍCULOS DE TRAÇÃO MECÂNICA"}}},
        {"4.6.90.71", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO", Spend::Amortization, {{"01", "AMORTIZAÇÃO DE EMPRÉSTIMOS"}}},
        {"3.1.90.05", "OUTROS BENEFÍCIOS PREVIDENCIÁRIOS DO SERVIDOR OU DO MILITAR", Spend::Personnel, {{"01", "AUXÍLIO-FUNERAL"}}},
        {"3.1.90.09", "SALÁRIO-FAMÍLIA", Spend::Personnel, {{"01", "SALÁRIO-FAMÍLIA - PESSOAL CIVIL"}}},
        {"3.1.90.34", "OUTRAS DESPESAS DE PESSOAL DECORRENTES DE CONTRATOS DE TERCEIRIZAÇÃO", Spend::Personnel, {{"01", "MÃO DE OBRA TERCEIRIZADA"}}},
        {"3.1.90.91", "SENTENÇAS JUDICIAIS", Spend::Personnel, {{"01", "SENTENÇAS JUDICIAIS TRABALHISTAS"}}},
        {"3.1.90.94", "INDENIZAÇÕES E RESTITUIÇÕES TRABALHISTAS", Spend::Personnel, {{"01", "INDENIZAÇÕES TRABALHISTAS"}}},
        {"3.3.90.35", "SERVIÇOS DE CONSULTORIA", Spend::FundOwn, {{"01", "ASSESSORIA E CONSULTORIA ATUARIAL"}}},
        {"4.5.90.63", "AQUISIÇÃO DE TÍTULOS DE CRÉDITO", Spend::FundOwn, {{"01", "TÍTULOS PÚBLICOS FEDERAIS"}}},
    };
    return rows;
}

// classe is "A" only for the three indirect-administration links; every other link leaves it
// empty.
struct LinkRow {
    const char *grupo, *codigo, *name, *tipo, *tce;
    const char* classe = "";
};
// Indices used below: 0 ordinary, 1 MDE, 2 FUNDEB 60%, 3 FUNDEB 40%, 4 salário-educação,
// 5 PNAE, 6 PNATE, 7 health 15%, 8 SUS basic, 9 SUS specialised, 10 FNAS, 11 RPPS,
// 12 agreements, 13 CIDE; 14 to 16 the revenue of the indirect administration (the water
// autarchy, the culture foundation, the urban company), which no expense uses.
enum L { Ord, Mde, Fundeb60, Fundeb40, SalEdu, Pnae, Pnate, Sau15, SusAb, SusMac, Fnas, Rpps, Conv, Cide, Saae, Fundacao, Empresa };
const std::vector<LinkRow> kLinks = {
    {"001", "000", "RECURSOS ORDINÁRIOS - NÃO VINCULADOS", "R", "13"},
    {"002", "001", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - EDUCAÇÃO (MDE 25%)", "U", "17"},
    {"002", "002", "FUNDEB - 60% REMUNERAÇÃO DO MAGISTÉRIO", "U", "05"},
    {"002", "003", "FUNDEB - 40% OUTRAS DESPESAS DA EDUCAÇÃO BÁSICA", "U", "06"},
    {"002", "004", "TRANSFERÊNCIAS DO SALÁRIO-EDUCAÇÃO", "U", "21"},
    {"002", "005", "PROGRAMA NACIONAL DE ALIMENTAÇÃO ESCOLAR - PNAE", "U", "23"},
    {"002", "006", "PROGRAMA NACIONAL DE APOIO AO TRANSPORTE ESCOLAR - PNATE", "U", "24"},
    {"003", "001", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - SAÚDE (15%)", "U", "18"},
    {"003", "002", "SUS - BLOCO DA ATENÇÃO BÁSICA", "U", "09"},
    {"003", "003", "SUS - BLOCO DA MÉDIA E ALTA COMPLEXIDADE", "U", "09"},
    {"004", "001", "FUNDO NACIONAL DE ASSISTÊNCIA SOCIAL - FNAS", "U", "16"},
    {"005", "001", "RECURSOS VINCULADOS AO RPPS", "O", "12"},
    {"006", "001", "TRANSFERÊNCIAS DE CONVÊNIOS - OUTROS", "U", "28"},
    {"006", "002", "TRANSFERÊNCIAS DA CIDE", "U", "19"},
    {"007", "001", "RECEITAS DO SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO - SAAE", "A", "13", "A"},
    {"007", "002", "RECEITAS DA FUNDAÇÃO CULTURAL PEDRA DO REINO", "F", "13", "A"},
    {"007", "003", "RECEITAS DA EMPRESA MUNICIPAL DE URBANIZAÇÃO", "E", "13", "A"},
};

// One budget line of an action template: what it spends on, and an L index for the link that funds
// it.
struct LineT {
    Spend spend;
    int link;
};
// tipo is 1 for a project, 2 for an activity and 3 for a special operation, the numbering
// addAction uses. A program index past the area's programmes is clamped to its last one, and
// special is passed on to the action's lines.
struct ActionT {
    Area area;
    int program;        // index into the area's programmes
    int tipo;
    const char *name, *funcao, *subfuncao;
    std::vector<LineT> lines;
    bool special = false;
};

struct AreaT {
    Area area;
    std::vector<std::pair<const char*, const char*>> programs;  // name, objective
    const char *funcao, *subfuncao;   // of its units' maintenance activity
    int link;                         // of its units' maintenance activity
};

// One entry per area. funcao, subfuncao and link are used for the maintenance activity of each of
// the area's units. areaOf returns the first entry for an area not listed.
const std::vector<AreaT> kAreas = {
    {Area::Legislative, {{"AÇÃO LEGISLATIVA", "GARANTIR O FUNCIONAMENTO DO PODER LEGISLATIVO E O EXERCÍCIO DO MANDATO DOS VEREADORES."}}, "01", "031", Ord},
    {Area::Administration, {{"GESTÃO ADMINISTRATIVA E VALORIZAÇÃO DO SERVIDOR", "MODERNIZAR A GESTÃO PÚBLICA E VALORIZAR OS SERVIDORES MUNICIPAIS."}}, "04", "122", Ord},
    {Area::Finance,
     {{"GESTÃO FINANCEIRA E FISCAL", "AMPLIAR A RECEITA PRÓPRIA E ASSEGURAR O EQUILÍBRIO DAS CONTAS PÚBLICAS."},
      {"OPERAÇÕES ESPECIAIS: SERVIÇO DA DÍVIDA E OUTROS ENCARGOS", "HONRAR OS COMPROMISSOS DA DÍVIDA PÚBLICA E OS ENCARGOS GERAIS DO MUNICÍPIO."}},
     "04", "123", Ord},
    {Area::Education,
     {{"EDUCAÇÃO BÁSICA DE QUALIDADE", "GARANTIR O ACESSO E A PERMANÊNCIA DOS ALUNOS NA EDUCAÇÃO INFANTIL E NO ENSINO FUNDAMENTAL."},
      {"VALORIZAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO", "REMUNERAR E CAPACITAR OS PROFISSIONAIS DO MAGISTÉRIO DA REDE MUNICIPAL."}},
     "12", "122", Mde},
    {Area::Health,
     {{"ATENÇÃO BÁSICA À SAÚDE", "AMPLIAR A COBERTURA DA ESTRATÉGIA SAÚDE DA FAMÍLIA E AS AÇÕES DE PREVENÇÃO."},
      {"ATENÇÃO ESPECIALIZADA E VIGILÂNCIA EM SAÚDE", "ASSEGURAR O ATENDIMENTO DE MÉDIA COMPLEXIDADE E O CONTROLE DE ENDEMIAS."}},
     "10", "122", Sau15},
    {Area::Social, {{"PROTEÇÃO SOCIAL E CIDADANIA", "ATENDER AS FAMÍLIAS EM SITUAÇÃO DE VULNERABILIDADE SOCIAL."}}, "08", "122", Ord},
    {Area::Works, {{"INFRAESTRUTURA E DESENVOLVIMENTO URBANO", "MELHORAR AS VIAS, A LIMPEZA URBANA E A ILUMINAÇÃO PÚBLICA."}}, "15", "122", Ord},
    {Area::Agriculture, {{"DESENVOLVIMENTO RURAL SUSTENTÁVEL", "APOIAR O PEQUENO AGRICULTOR E PRESERVAR OS RECURSOS NATURAIS."}}, "20", "122", Ord},
    {Area::Culture, {{"CULTURA, ESPORTE E TURISMO", "VALORIZAR A CULTURA SERTANEJA, O ESPORTE AMADOR E O TURISMO DA PEDRA DO REINO."}}, "13", "122", Ord},
    {Area::Pension, {{"PREVIDÊNCIA DOS SERVIDORES MUNICIPAIS", "ASSEGURAR O PAGAMENTO DOS BENEFÍCIOS PREVIDENCIÁRIOS E O EQUILÍBRIO DO REGIME PRÓPRIO."}}, "09", "122", Rpps},
};

// Template order sets the action codes and the budget line numbers. Each template's lines open in
// its listed order in one unit of the area, chosen in turn.
const std::vector<ActionT>& actionTemplates()
{
    using S = Spend;
    static const std::vector<ActionT> rows = {
        {Area::Legislative, 0, 2, "REMUNERAÇÃO DOS VEREADORES E DOS SERVIDORES DA CÂMARA", "01", "031", {{S::Payroll, Ord}, {S::EmployerRpps, Ord}}},
        {Area::Legislative, 0, 2, "DIVULGAÇÃO DAS AÇÕES DO LEGISLATIVO", "01", "031", {{S::ServicePj, Ord}, {S::Tickets, Ord}}},
        {Area::Administration, 0, 2, "PUBLICIDADE INSTITUCIONAL E COMUNICAÇÃO SOCIAL", "04", "131", {{S::ServicePj, Ord}}},
        {Area::Administration, 0, 2, "CAPACITAÇÃO E QUALIFICAÇÃO DE SERVIDORES", "04", "128", {{S::ServicePj, Ord}, {S::Tickets, Ord}}},
        {Area::Administration, 0, 2, "MANUTENÇÃO DOS SERVIÇOS DE ENERGIA, ÁGUA E TELEFONIA", "04", "122", {{S::Utility, Ord}, {S::Rent, Ord}}},
        {Area::Administration, 0, 1, "AQUISIÇÃO DE VEÍCULOS E EQUIPAMENTOS PARA A ADMINISTRAÇÃO", "04", "122", {{S::Equipment, Ord}}},
        {Area::Finance, 0, 2, "MODERNIZAÇÃO DA ADMINISTRAÇÃO TRIBUTÁRIA", "04", "129", {{S::Technology, Ord}, {S::ServicePj, Ord}}},
        {Area::Finance, 1, 3, "AMORTIZAÇÃO E ENCARGOS DA DÍVIDA CONTRATUAL", "28", "843", {{S::Interest, Ord}, {S::Amortization, Ord}}},
        {Area::Finance, 1, 3, "CONTRIBUIÇÃO PARA O PASEP", "28", "846", {{S::Taxes, Ord}}},
        {Area::Finance, 1, 3, "INDENIZAÇÕES, SENTENÇAS JUDICIAIS E RESTITUIÇÕES", "28", "846", {{S::Refund, Ord}}},
        {Area::Education, 0, 2, "MANUTENÇÃO DO ENSINO FUNDAMENTAL", "12", "361",
         {{S::Material, Mde}, {S::ServicePj, Mde}, {S::Temporary, Mde}, {S::EmployerInss, Mde}, {S::Technology, Mde}}},
        {Area::Education, 1, 2, "REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO - FUNDEB 60%", "12", "361", {{S::Payroll, Fundeb60}, {S::EmployerRpps, Fundeb60}}},
        {Area::Education, 0, 2, "MANUTENÇÃO DAS ESCOLAS COM RECURSOS DO FUNDEB 40%", "12", "361",
         {{S::Payroll, Fundeb40}, {S::EmployerRpps, Fundeb40}, {S::Material, Fundeb40}, {S::ServicePj, Fundeb40}}},
        {Area::Education, 0, 2, "ALIMENTAÇÃO ESCOLAR", "12", "306", {{S::Material, Pnae}, {S::Material, Mde}}},
        {Area::Education, 0, 2, "TRANSPORTE ESCOLAR", "12", "361", {{S::ServicePj, Pnate}, {S::ServicePj, SalEdu}, {S::Material, SalEdu}}},
        {Area::Education, 0, 2, "MANUTENÇÃO DA EDUCAÇÃO INFANTIL", "12", "365", {{S::Material, Mde}, {S::ServicePf, Mde}}},
        {Area::Education, 0, 1, "CONSTRUÇÃO, AMPLIAÇÃO E REFORMA DE ESCOLAS", "12", "361", {{S::Works, SalEdu}, {S::Equipment, SalEdu}}},
        {Area::Health, 0, 2, "MANUTENÇÃO DA ESTRATÉGIA SAÚDE DA FAMÍLIA", "10", "301",
         {{S::Payroll, SusAb}, {S::Temporary, SusAb}, {S::EmployerInss, SusAb}, {S::Material, SusAb}, {S::ServicePf, SusAb}}},
        {Area::Health, 1, 2, "ATENDIMENTO AMBULATORIAL E HOSPITALAR DE MÉDIA COMPLEXIDADE", "10", "302",
         {{S::ServicePj, SusMac}, {S::Material, SusMac}, {S::ServicePf, SusMac}, {S::Payroll, SusMac}}},
        {Area::Health, 1, 2, "AÇÕES DE VIGILÂNCIA EPIDEMIOLÓGICA E SANITÁRIA", "10", "305", {{S::Material, SusAb}, {S::Travel, SusAb}}},
        {Area::Health, 0, 2, "ASSISTÊNCIA FARMACÊUTICA BÁSICA", "10", "303", {{S::Material, Sau15}, {S::Distribution, Sau15}}},
        {Area::Health, 0, 1, "REFORMA E AMPLIAÇÃO DE UNIDADES BÁSICAS DE SAÚDE", "10", "301", {{S::Works, Sau15}, {S::Equipment, Sau15}}},
        {Area::Health, 1, 1, "AQUISIÇÃO DE AMBULÂNCIA PARA O ATENDIMENTO DE URGÊNCIA", "10", "302", {{S::Equipment, SusMac}}, true},
        {Area::Social, 0, 2, "PROTEÇÃO SOCIAL BÁSICA - CRAS", "08", "244", {{S::Material, Fnas}, {S::ServicePf, Fnas}, {S::ServicePj, Fnas}}},
        {Area::Social, 0, 2, "CONCESSÃO DE BENEFÍCIOS EVENTUAIS", "08", "244", {{S::Aid, Ord}, {S::Distribution, Ord}}},
        {Area::Social, 0, 2, "MANUTENÇÃO DO CONSELHO TUTELAR", "08", "243", {{S::Payroll, Ord}, {S::Travel, Ord}}},
        {Area::Social, 0, 2, "SUBVENÇÕES A ENTIDADES ASSISTENCIAIS", "08", "244", {{S::Grant, Ord}}},
        {Area::Works, 0, 2, "LIMPEZA URBANA E COLETA DE RESÍDUOS SÓLIDOS", "15", "452",
         {{S::ServicePj, Ord}, {S::Material, Ord}, {S::Temporary, Ord}, {S::EmployerInss, Ord}}},
        {Area::Works, 0, 2, "MANUTENÇÃO DA ILUMINAÇÃO PÚBLICA", "25", "752", {{S::ServicePj, Ord}, {S::Material, Ord}}},
        {Area::Works, 0, 1, "PAVIMENTAÇÃO E DRENAGEM DE VIAS URBANAS", "15", "451", {{S::Works, Conv}, {S::Works, Ord}}},
        {Area::Works, 0, 2, "RECUPERAÇÃO DE ESTRADAS VICINAIS", "26", "782", {{S::ServicePj, Cide}, {S::Material, Ord}}},
        {Area::Agriculture, 0, 2, "APOIO AO PEQUENO AGRICULTOR", "20", "606", {{S::Distribution, Ord}, {S::ServicePj, Ord}}},
        {Area::Agriculture, 0, 2, "PRESERVAÇÃO E EDUCAÇÃO AMBIENTAL", "18", "541", {{S::Material, Ord}, {S::ServicePf, Ord}}},
        {Area::Culture, 0, 2, "FESTIVIDADES E EVENTOS CULTURAIS", "13", "392", {{S::ServicePj, Ord}, {S::ServicePf, Ord}}},
        {Area::Culture, 0, 2, "APOIO AO ESPORTE AMADOR", "27", "812", {{S::Material, Ord}, {S::Aid, Ord}}},
        {Area::Culture, 0, 2, "PROMOÇÃO DO TURISMO E DA CAVALGADA À PEDRA DO REINO", "23", "695", {{S::ServicePj, Ord}}},
        {Area::Pension, 0, 3, "PAGAMENTO DE APOSENTADORIAS E PENSÕES", "09", "272", {{S::Benefit, Rpps}}},
    };
    return rows;
}

// Spending of every unit's own maintenance activity.
const std::vector<Spend> kMaintenance = {Spend::Payroll,  Spend::EmployerRpps, Spend::Material, Spend::ServicePj,
                                         Spend::ServicePf, Spend::Travel,      Spend::Equipment};

// payroll is the unit's weight in the payroll, copied to Unit::payrollWeight.
struct UnitT {
    const char* orgao;
    const char* name;
    Area area;
    int payroll;
};
// Organ 010 belongs to entity 2 and organ 029 to entity 3; every other organ belongs to entity 1,
// the same mapping entityOfOrgan uses.
const std::vector<std::pair<const char*, const char*>> kOrgans = {
    {"010", "CÂMARA MUNICIPAL"},
    {"020", "GABINETE DO PREFEITO"},
    {"021", "SECRETARIA DE ADMINISTRAÇÃO"},
    {"022", "SECRETARIA DE FINANÇAS"},
    {"023", "SECRETARIA DE EDUCAÇÃO"},
    {"024", "SECRETARIA DE SAÚDE"},
    {"025", "SECRETARIA DE ASSISTÊNCIA SOCIAL"},
    {"026", "SECRETARIA DE OBRAS E INFRAESTRUTURA"},
    {"027", "SECRETARIA DE AGRICULTURA E MEIO AMBIENTE"},
    {"028", "SECRETARIA DE CULTURA, ESPORTES E TURISMO"},
    {"029", "INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES MUNICIPAIS"},
};
// Units are numbered in order within their organ, so the two "022" units become 02201 and 02202.
// The city hall's mainUnit is later set to 02201.
const std::vector<UnitT> kBaseUnits = {
    {"010", "CÂMARA MUNICIPAL DE SÃO JOSÉ DO BELMONTE", Area::Legislative, 100},
    {"020", "GABINETE DO PREFEITO", Area::Administration, 4},
    {"021", "SECRETARIA DE ADMINISTRAÇÃO", Area::Administration, 8},
    {"022", "SECRETARIA DE FINANÇAS", Area::Finance, 4},
    {"022", "ENCARGOS GERAIS DO MUNICÍPIO", Area::Finance, 1},
    {"023", "SECRETARIA DE EDUCAÇÃO", Area::Education, 10},
    {"023", "FUNDO DE MANUTENÇÃO E DESENVOLVIMENTO DA EDUCAÇÃO BÁSICA - FUNDEB", Area::Education, 25},
    {"024", "FUNDO MUNICIPAL DE SAÚDE", Area::Health, 25},
    {"025", "FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", Area::Social, 6},
    {"026", "SECRETARIA DE OBRAS E INFRAESTRUTURA", Area::Works, 8},
    {"027", "SECRETARIA DE AGRICULTURA E MEIO AMBIENTE", Area::Agriculture, 4},
    {"028", "SECRETARIA DE CULTURA, ESPORTES E TURISMO", Area::Culture, 3},
    {"029", "BELMONTEPREV - INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES MUNICIPAIS", Area::Pension, 100},
};
// Units a larger municipality adds, in this order; past the list, schools and health posts.
const std::vector<UnitT> kMoreUnits = {
    {"024", "HOSPITAL MUNICIPAL ANTÔNIO D'ÁVILA", Area::Health, 6},
    {"023", "DIRETORIA DE EDUCAÇÃO INFANTIL", Area::Education, 4},
    {"021", "DEPARTAMENTO DE RECURSOS HUMANOS", Area::Administration, 2},
    {"026", "DEPARTAMENTO DE LIMPEZA URBANA", Area::Works, 3},
    {"024", "COORDENAÇÃO DE VIGILÂNCIA EM SAÚDE", Area::Health, 3},
    {"025", "CONSELHO TUTELAR DOS DIREITOS DA CRIANÇA E DO ADOLESCENTE", Area::Social, 1},
    {"020", "PROCURADORIA-GERAL DO MUNICÍPIO", Area::Administration, 1},
    {"020", "CONTROLADORIA-GERAL DO MUNICÍPIO", Area::Administration, 1},
    {"022", "DEPARTAMENTO DE TRIBUTAÇÃO", Area::Finance, 1},
    {"023", "DIRETORIA DE TRANSPORTE ESCOLAR", Area::Education, 2},
    {"026", "DEPARTAMENTO DE ESTRADAS VICINAIS", Area::Works, 2},
    {"027", "DEPARTAMENTO DE MEIO AMBIENTE", Area::Agriculture, 1},
    {"028", "DEPARTAMENTO DE ESPORTES", Area::Culture, 1},
    {"024", "CENTRO DE ATENÇÃO PSICOSSOCIAL - CAPS", Area::Health, 2},
};
// What the municipality creates during the working year, a law a month from February (and
// the chamber's in August): funds whose councils were installed, a secretariat, a
// consumer-protection office, the chamber's school. Each brings its budget unit, its programme (the plan's revision), its
// action and the budget lines a special credit opens on the law's day.
struct CreationT {
    // month is the law's month. The day is drawn between 2 and 8 and then moved to a working day
    // by Calendar::onOrAfter.
    int month;
    const char *orgao, *unit;
    Area area;
    const char *program, *objective, *action;
    int tipo;
    const char *funcao, *subfuncao;
    std::vector<Spend> lines;
};
// Two laws fall in August, one in every other month from February, all in city-hall or chamber
// organs. So the lines they open are funded by the ordinary link.
const std::vector<CreationT> kCreations = {
    {2, "025", "FUNDO MUNICIPAL DOS DIREITOS DA CRIANÇA E DO ADOLESCENTE - FIA", Area::Social, "PROTEÇÃO INTEGRAL À CRIANÇA E AO ADOLESCENTE",
     "FINANCIAR OS PROJETOS DE PROTEÇÃO E DEFESA DOS DIREITOS DA CRIANÇA E DO ADOLESCENTE APROVADOS PELO CONSELHO MUNICIPAL.",
     "APOIO A PROJETOS DE PROTEÇÃO À CRIANÇA E AO ADOLESCENTE", 2, "08", "243", {Spend::Grant, Spend::Material}},
    {3, "020", "COORDENADORIA MUNICIPAL DE DEFESA CIVIL", Area::Administration, "DEFESA CIVIL E CONVIVÊNCIA COM A ESTIAGEM",
     "PREVENIR E RESPONDER AOS DESASTRES E ASSEGURAR O ABASTECIMENTO DE ÁGUA ÀS COMUNIDADES RURAIS DURANTE A ESTIAGEM.",
     "ABASTECIMENTO D'ÁGUA POR CARROS-PIPA E AÇÕES DE DEFESA CIVIL", 2, "06", "182", {Spend::ServicePj, Spend::Distribution}},
    {4, "020", "SECRETARIA EXTRAORDINÁRIA DE DESENVOLVIMENTO ECONÔMICO", Area::Administration, "DESENVOLVIMENTO ECONÔMICO E GERAÇÃO DE EMPREGO E RENDA",
     "ATRAIR INVESTIMENTOS, APOIAR O PEQUENO NEGÓCIO E AMPLIAR AS OPORTUNIDADES DE TRABALHO E RENDA NO MUNICÍPIO.",
     "APOIO AO EMPREENDEDORISMO E IMPLANTAÇÃO DA SALA DO EMPREENDEDOR", 2, "23", "691", {Spend::ServicePj, Spend::Travel, Spend::Equipment}},
    {5, "027", "FUNDO MUNICIPAL DE MEIO AMBIENTE", Area::Agriculture, "RECUPERAÇÃO DE NASCENTES E MATAS CILIARES",
     "RECUPERAR AS ÁREAS DEGRADADAS DAS NASCENTES E DAS MARGENS DOS RIACHOS DO MUNICÍPIO.",
     "VIVEIRO DE MUDAS NATIVAS E RECUPERAÇÃO DE ÁREAS DEGRADADAS", 2, "18", "541", {Spend::Material, Spend::ServicePf}},
    {6, "026", "FUNDO MUNICIPAL DE HABITAÇÃO DE INTERESSE SOCIAL", Area::Works, "MORAR MELHOR - HABITAÇÃO DE INTERESSE SOCIAL",
     "MELHORAR AS CONDIÇÕES DE MORADIA DAS FAMÍLIAS DE BAIXA RENDA DA ZONA URBANA E RURAL.",
     "MELHORIAS HABITACIONAIS E CONSTRUÇÃO DE MÓDULOS SANITÁRIOS", 1, "16", "482", {Spend::Material, Spend::ServicePj}},
    {7, "028", "FUNDO MUNICIPAL DE CULTURA", Area::Culture, "INCENTIVO À CULTURA POPULAR E AO PATRIMÔNIO",
     "FOMENTAR OS GRUPOS DE CULTURA POPULAR E PRESERVAR O PATRIMÔNIO HISTÓRICO E CULTURAL DO MUNICÍPIO.",
     "EDITAL DE INCENTIVO AOS GRUPOS DE CULTURA POPULAR", 2, "13", "392", {Spend::ServicePf, Spend::ServicePj}},
    {8, "025", "FUNDO MUNICIPAL DE SEGURANÇA ALIMENTAR E NUTRICIONAL", Area::Social, "SEGURANÇA ALIMENTAR E NUTRICIONAL",
     "GARANTIR O ACESSO DAS FAMÍLIAS EM SITUAÇÃO DE INSEGURANÇA ALIMENTAR A ALIMENTOS DA AGRICULTURA FAMILIAR.",
     "AQUISIÇÃO DE ALIMENTOS DA AGRICULTURA FAMILIAR PARA DISTRIBUIÇÃO", 2, "08", "306", {Spend::Distribution, Spend::Material}},
    {8, "010", "ESCOLA DO LEGISLATIVO", Area::Legislative, "ESCOLA DO LEGISLATIVO E TRANSPARÊNCIA",
     "CAPACITAR VEREADORES E SERVIDORES E APROXIMAR O PODER LEGISLATIVO DA POPULAÇÃO.",
     "CAPACITAÇÃO DE VEREADORES E SERVIDORES E LEGISLATIVO NAS ESCOLAS", 2, "01", "128", {Spend::ServicePf, Spend::Tickets, Spend::Material}},
    {9, "025", "FUNDO MUNICIPAL DOS DIREITOS DA PESSOA IDOSA", Area::Social, "ENVELHECIMENTO ATIVO",
     "PROMOVER A CONVIVÊNCIA, A SAÚDE E A DEFESA DOS DIREITOS DA PESSOA IDOSA.",
     "MANUTENÇÃO DO CENTRO DE CONVIVÊNCIA DA PESSOA IDOSA", 2, "08", "241", {Spend::Material, Spend::Aid}},
    {10, "020", "PROCON MUNICIPAL", Area::Administration, "DEFESA DO CONSUMIDOR",
     "ORIENTAR O CONSUMIDOR E FISCALIZAR AS RELAÇÕES DE CONSUMO NO MUNICÍPIO.",
     "IMPLANTAÇÃO DO PROCON MUNICIPAL", 1, "14", "422", {Spend::Equipment, Spend::Material}},
    {11, "028", "FUNDO MUNICIPAL DE ESPORTE E LAZER", Area::Culture, "ESPORTE E LAZER PARA TODOS",
     "AMPLIAR A PRÁTICA ESPORTIVA E O LAZER NOS BAIRROS E DISTRITOS.",
     "JOGOS ESCOLARES E CAMPEONATO MUNICIPAL DE FUTEBOL", 2, "27", "812", {Spend::Material, Spend::Aid}},
    {12, "028", "FUNDO MUNICIPAL DE TURISMO", Area::Culture, "TURISMO RELIGIOSO E CULTURAL",
     "ESTRUTURAR O ROTEIRO TURÍSTICO DA PEDRA DO REINO E O CALENDÁRIO DE EVENTOS DO MUNICÍPIO.",
     "SINALIZAÇÃO TURÍSTICA DO ROTEIRO DA PEDRA DO REINO", 1, "23", "695", {Spend::ServicePj}},
};

// Eight places, cycled through for generated unit names and drawn for associations and works.
const QStringList kPlaces = {QStringLiteral("SÍTIO CARNAÚBA"), QStringLiteral("VILA DE BOM NOME"),  QStringLiteral("DISTRITO DE ARAPUÁ"),
                             QStringLiteral("SÍTIO SÃO GONÇALO"), QStringLiteral("VILA PEDRA DO REINO"), QStringLiteral("SÍTIO CAIÇARA"),
                             QStringLiteral("POVOADO D'ÁGUA BRANCA"), QStringLiteral("SÍTIO JATOBÁ")};

// Revenue codes: code, name, link, inflow, weight within the link, deducted for the FUNDEB.
struct RevenueT {
    // entity is an entity code (1 city hall, 2 chamber, 3 fund, in the order entities() creates
    // them). seasonFrom and seasonTo bound the months in which the record collects.
    int entity;
    const char *codre, *name;
    int link;
    Inflow inflow;
    int weight;
    bool deductible;
    int seasonFrom = 1, seasonTo = 12;
    const char* tipo = "";  // RECDIS.TIPO, what the record is for the LC 101 reports
};
// A code can appear under several links, for example the FPM share under the ordinary, MDE and
// health links. revenueRecords opens the deduction only for a code's first deductible row, and
// deductionOf later finds that same deduction for the other rows. Weight 0 marks records fed by
// retentions and by other entities, not by the year's plan.
const std::vector<RevenueT> kRevenue = {
    {1, "1112.02.00", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA - IPTU", Ord, Inflow::Tax, 5, false, 2, 5},
    {1, "1112.08.00", "IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS DE BENS IMÓVEIS - ITBI", Ord, Inflow::Tax, 2, false},
    {1, "1113.05.01", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISSQN", Ord, Inflow::Tax, 6, false},
    {1, "1112.04.31", "IRRF - RETIDO NA FONTE SOBRE RENDIMENTOS DO TRABALHO", Ord, Inflow::Retention, 0, false},
    {1, "1112.04.34", "IRRF - RETIDO NA FONTE SOBRE OUTROS RENDIMENTOS", Ord, Inflow::Retention, 0, false},
    {1, "1121.25.00", "TAXA DE LICENÇA PARA FUNCIONAMENTO E LOCALIZAÇÃO", Ord, Inflow::Tax, 1, false},
    {1, "1230.00.00", "CONTRIBUIÇÃO PARA O CUSTEIO DO SERVIÇO DE ILUMINAÇÃO PÚBLICA", Ord, Inflow::Monthly, 4, false},
    {1, "1325.01.02", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS", Ord, Inflow::Yield, 1, false},
    {1, "1721.01.02", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS - FPM", Ord, Inflow::Fpm, 40, true},
    {1, "1721.01.05", "COTA-PARTE DO IMPOSTO SOBRE A PROPRIEDADE TERRITORIAL RURAL - ITR", Ord, Inflow::Seasonal, 1, true, 9, 12},
    {1, "1722.01.01", "COTA-PARTE DO ICMS", Ord, Inflow::Icms, 20, true},
    {1, "1722.01.02", "COTA-PARTE DO IPVA", Ord, Inflow::Seasonal, 4, true, 1, 4},
    {1, "1722.01.04", "COTA-PARTE DO IPI SOBRE EXPORTAÇÃO", Ord, Inflow::Monthly, 1, true},
    {1, "1931.11.00", "RECEITA DA DÍVIDA ATIVA DO IPTU", Ord, Inflow::Tax, 1, false},
    {1, "1721.01.02", "COTA-PARTE DO FPM - EDUCAÇÃO (MDE)", Mde, Inflow::Fpm, 3, true},
    {1, "1722.01.01", "COTA-PARTE DO ICMS - EDUCAÇÃO (MDE)", Mde, Inflow::Icms, 2, true},
    {1, "1724.01.00", "TRANSFERÊNCIAS DO FUNDEB - 60%", Fundeb60, Inflow::Weekly, 1, false, 1, 12, "FU"},
    {1, "1724.01.00", "TRANSFERÊNCIAS DO FUNDEB - 40%", Fundeb40, Inflow::Weekly, 1, false, 1, 12, "FU"},
    {1, "1721.35.01", "TRANSFERÊNCIA DO SALÁRIO-EDUCAÇÃO", SalEdu, Inflow::Monthly, 1, false},
    {1, "1721.35.04", "TRANSFERÊNCIAS DO PROGRAMA NACIONAL DE ALIMENTAÇÃO ESCOLAR - PNAE", Pnae, Inflow::Monthly, 1, false, 2, 11},
    {1, "1721.35.05", "TRANSFERÊNCIAS DO PROGRAMA NACIONAL DE APOIO AO TRANSPORTE ESCOLAR - PNATE", Pnate, Inflow::Monthly, 1, false, 2, 11},
    {1, "1721.01.02", "COTA-PARTE DO FPM - SAÚDE", Sau15, Inflow::Fpm, 3, true},
    {1, "1722.01.01", "COTA-PARTE DO ICMS - SAÚDE", Sau15, Inflow::Icms, 2, true},
    {1, "1721.33.10", "TRANSFERÊNCIAS DO SUS - BLOCO DA ATENÇÃO BÁSICA", SusAb, Inflow::Monthly, 1, false},
    {1, "1721.33.20", "TRANSFERÊNCIAS DO SUS - BLOCO DA MÉDIA E ALTA COMPLEXIDADE", SusMac, Inflow::Monthly, 1, false},
    {1, "1721.34.00", "TRANSFERÊNCIAS DO FUNDO NACIONAL DE ASSISTÊNCIA SOCIAL - FNAS", Fnas, Inflow::Monthly, 1, false},
    {1, "2471.99.00", "TRANSFERÊNCIAS DE CONVÊNIOS DA UNIÃO PARA OBRAS", Conv, Inflow::Grant, 1, false},
    {1, "1722.01.13", "COTA-PARTE DA CONTRIBUIÇÃO DE INTERVENÇÃO NO DOMÍNIO ECONÔMICO - CIDE", Cide, Inflow::Seasonal, 1, false, 1, 12},
    {1, "1990.99.01", "CANCELAMENTO DE RESTOS A PAGAR", Ord, Inflow::Grant, 1, false, 1, 12, "RP"},
    {1, "1922.99.00", "OUTRAS RESTITUIÇÕES", Ord, Inflow::Monthly, 1, false, 1, 12, "OD"},
    {1, "1600.01.00", "RECEITA DOS SERVIÇOS DE ÁGUA E ESGOTO - SAAE", Saae, Inflow::Monthly, 4, false},
    {1, "1710.01.00", "TRANSFERÊNCIAS INTRAGOVERNAMENTAIS AO SAAE", Saae, Inflow::Monthly, 1, false, 1, 12, "TI"},
    {1, "1600.02.00", "RECEITA DE SERVIÇOS CULTURAIS DA FUNDAÇÃO", Fundacao, Inflow::Monthly, 1, false},
    {1, "1600.03.00", "RECEITA DE SERVIÇOS DE URBANIZAÇÃO", Empresa, Inflow::Monthly, 1, false},
    {2, "1325.01.02", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS", Ord, Inflow::Yield, 1, false},
    {3, "1210.29.01", "CONTRIBUIÇÃO DO SERVIDOR ATIVO CIVIL PARA O RPPS", Rpps, Inflow::FromEntity, 0, false, 1, 12, "CS"},
    {3, "7210.29.01", "CONTRIBUIÇÃO PATRONAL DE SERVIDOR ATIVO CIVIL - INTRA-ORÇAMENTÁRIA", Rpps, Inflow::FromEntity, 0, false},
    {3, "1325.01.02", "REMUNERAÇÃO DOS INVESTIMENTOS DO RPPS", Rpps, Inflow::Yield, 1, false},
    {3, "1922.10.00", "COMPENSAÇÃO FINANCEIRA ENTRE O REGIME GERAL E OS REGIMES PRÓPRIOS", Rpps, Inflow::Monthly, 1, false},
    {3, "1210.46.00", "COMPENSAÇÃO FINANCEIRA ENTRE REGIMES DE PREVIDÊNCIA", Rpps, Inflow::Monthly, 1, false, 1, 12, "CF"},
    // The fund's own revenue ('PR'), on every line of its budget execution report.
    {3, "1210.29.01", "CONTRIBUIÇÃO DO SERVIDOR ATIVO CIVIL - PARCELAMENTO", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
    {3, "1210.29.07", "CONTRIBUIÇÃO DO SERVIDOR INATIVO CIVIL PARA O RPPS", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
    {3, "1210.46.01", "COMPENSAÇÃO FINANCEIRA DO REGIME GERAL - PRINCIPAL", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
    {3, "1320.01.00", "JUROS DE TÍTULOS DE RENDA DO RPPS", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
    {3, "1321.01.00", "RENDIMENTOS DE APLICAÇÕES FINANCEIRAS DO RPPS", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
    {3, "1910.01.00", "MULTAS E JUROS DE MORA DAS CONTRIBUIÇÕES AO RPPS", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
    {3, "1912.01.00", "MULTAS E JUROS DE MORA DA DÍVIDA ATIVA DAS CONTRIBUIÇÕES", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
    {3, "1920.01.00", "INDENIZAÇÕES AO RPPS", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
    {3, "1922.99.01", "OUTRAS RESTITUIÇÕES AO RPPS", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
    {3, "1990.99.02", "OUTRAS RECEITAS DO RPPS", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
    {3, "2590.01.00", "OUTRAS RECEITAS DE CAPITAL DO RPPS", Rpps, Inflow::Monthly, 1, false, 1, 12, "PR"},
};

// Names of the synthetic levels of the revenue codes used.
const std::vector<std::pair<const char*, const char*>> kRevenueLevels = {
    {"1000.00.00", "RECEITAS CORRENTES"},
    {"1100.00.00", "RECEITA TRIBUTÁRIA"},
    {"1110.00.00", "IMPOSTOS"},
    {"1112.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA"},
    {"1112.04.00", "IMPOSTO SOBRE A RENDA E PROVENTOS DE QUALQUER NATUREZA"},
    {"1113.00.00", "IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO"},
    {"1113.05.00", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA"},
    {"1120.00.00", "TAXAS"},
    {"1121.00.00", "TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"},
    {"1200.00.00", "RECEITA DE CONTRIBUIÇÕES"},
    {"1600.00.00", "RECEITA DE SERVIÇOS"},
    {"1710.00.00", "TRANSFERÊNCIAS INTRAGOVERNAMENTAIS"},
    {"1990.00.00", "RECEITAS DIVERSAS"},
    {"1210.00.00", "CONTRIBUIÇÕES SOCIAIS"},
    {"1210.29.00", "CONTRIBUIÇÕES PREVIDENCIÁRIAS DO REGIME PRÓPRIO"},
    {"1230.00.00", "CONTRIBUIÇÃO PARA O CUSTEIO DO SERVIÇO DE ILUMINAÇÃO PÚBLICA"},
    {"1300.00.00", "RECEITA PATRIMONIAL"},
    {"1320.00.00", "RECEITAS DE VALORES MOBILIÁRIOS"},
    {"1325.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
    {"1325.01.00", "REMUNERAÇÃO DE DEPÓSITOS DE RECURSOS VINCULADOS"},
    {"1700.00.00", "TRANSFERÊNCIAS CORRENTES"},
    {"1720.00.00", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS"},
    {"1721.00.00", "TRANSFERÊNCIAS DA UNIÃO"},
    {"1721.01.00", "PARTICIPAÇÃO NA RECEITA DA UNIÃO"},
    {"1721.33.00", "TRANSFERÊNCIAS DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE - SUS"},
    {"1721.34.00", "TRANSFERÊNCIAS DO FUNDO NACIONAL DE ASSISTÊNCIA SOCIAL - FNAS"},
    {"1721.35.00", "TRANSFERÊNCIAS DO FUNDO NACIONAL DO DESENVOLVIMENTO DA EDUCAÇÃO - FNDE"},
    {"1722.00.00", "TRANSFERÊNCIAS DOS ESTADOS"},
    {"1722.01.00", "PARTICIPAÇÃO NA RECEITA DOS ESTADOS"},
    {"1724.00.00", "TRANSFERÊNCIAS MULTIGOVERNAMENTAIS"},
    {"1724.01.00", "TRANSFERÊNCIAS DE RECURSOS DO FUNDEB"},
    {"1900.00.00", "OUTRAS RECEITAS CORRENTES"},
    {"1920.00.00", "INDENIZAÇÕES E RESTITUIÇÕES"},
    {"1922.00.00", "RESTITUIÇÕES"},
    {"1930.00.00", "RECEITA DA DÍVIDA ATIVA"},
    {"1931.00.00", "RECEITA DA DÍVIDA ATIVA TRIBUTÁRIA"},
    {"1931.11.00", "RECEITA DA DÍVIDA ATIVA DO IPTU"},
    {"2000.00.00", "RECEITAS DE CAPITAL"},
    {"2400.00.00", "TRANSFERÊNCIAS DE CAPITAL"},
    {"2470.00.00", "TRANSFERÊNCIAS DE CONVÊNIOS"},
    {"2471.00.00", "TRANSFERÊNCIAS DE CONVÊNIOS DA UNIÃO E DE SUAS ENTIDADES"},
    {"7000.00.00", "RECEITAS CORRENTES INTRA-ORÇAMENTÁRIAS"},
    {"7200.00.00", "RECEITA DE CONTRIBUIÇÕES INTRA-ORÇAMENTÁRIAS"},
    {"7210.00.00", "CONTRIBUIÇÕES SOCIAIS INTRA-ORÇAMENTÁRIAS"},
    {"7210.29.00", "CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO - INTRA-ORÇAMENTÁRIA"},
    {"9000.00.00", "DEDUÇÕES DA RECEITA"},
    {"9500.00.00", "DEDUÇÕES DA RECEITA PARA A FORMAÇÃO DO FUNDEB"},
    {"9510.00.00", "DEDUÇÕES DA RECEITA PARA A FORMAÇÃO DO FUNDEB - TRANSFERÊNCIAS"},
    {"0100.00.00", "RECEITAS EXTRAORÇAMENTÁRIAS"},
};

// The extra-budget items of an entity: kind, name, QORN account, court account, court
// codes (revenue, expense).
struct ExtraT {
    // An empty codRev or codExp means the item has no revenue or no expense side. extraItems then
    // opens no record for that side.
    ExtraKind kind;
    const char *name, *balco, *balcoTce, *codRev, *codExp;
};
const std::vector<ExtraT> kExtra = {
    {ExtraKind::Inss, "CONSIGNAÇÕES - INSS RETIDO", "322101", "218810101", "10000069", "20000069"},
    {ExtraKind::Rpps, "CONSIGNAÇÕES - CONTRIBUIÇÃO DO SERVIDOR AO RPPS", "322102", "218810102", "10000074", "20000074"},
    {ExtraKind::Alimony, "CONSIGNAÇÕES - PENSÃO ALIMENTÍCIA", "322103", "218810103", "10000078", "20000078"},
    {ExtraKind::Loans, "CONSIGNAÇÕES - EMPRÉSTIMOS CONSIGNADOS", "322104", "218810104", "10000077", "20000077"},
    {ExtraKind::Irrf, "CONSIGNAÇÕES - IMPOSTO DE RENDA RETIDO", "322105", "218810105", "10000054", "20000054"},
    {ExtraKind::Iss, "CONSIGNAÇÕES - ISS RETIDO", "322106", "218810106", "10000053", "20000053"},
    {ExtraKind::TransferOut, "TRANSFERÊNCIA FINANCEIRA CONCEDIDA - DUODÉCIMO DA CÂMARA", "323701", "351120100", "", "20000076"},
    {ExtraKind::TransferIn, "TRANSFERÊNCIA FINANCEIRA RECEBIDA - DUODÉCIMO", "323701", "451120100", "10000076", ""},
};

// Left-pads with zeros, so pad(7, 3) is "007". The width is a minimum, so a number with more
// digits is kept whole.
QString pad(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QChar(u'0'));
}

// ------------------------------------------------------------------ builder

class Builder {
public:
    // m_root comes from the scale and multiplies the counts of suppliers, extra units and works.
    // At 1, nothing is added to the base tables. The name stream and the creations stream are
    // seeded separately from the scale.
    Builder(int escala, int year)
        : m_escala(escala), m_year(year), m_root(isqrt(escala)), m_names(Rng::forSubject(escala, "nomes")),
          m_creations(Rng::forSubject(escala, "criacoes"))
    {
    }

    // The steps depend on each other: agents() sets officers on the units, and programsAndLines()
    // needs both units and elements. extraItems() numbers its expense records after every budget
    // line, so it must follow the personnel and fund lines. revenueRecords() continues the revenue
    // numbers extraItems() left, and accounts() reads the created units and the highest revenue
    // number.
    Municipality build()
    {
        m.escala = m_escala;
        m.year = m_year;
        for (const LinkRow& l : kLinks)
            m.links.push_back({QString::fromUtf8(l.grupo), QString::fromUtf8(l.codigo), QString::fromUtf8(l.name),
                               QString::fromUtf8(l.tipo), QString::fromUtf8(l.tce), QString::fromUtf8(l.classe)});
        for (const ElementRow& e : elementRows()) {
            Element el;
            const QStringList p = QString::fromUtf8(e.code).split(u'.');
            el.categoria = p[0], el.grupo = p[1], el.modalidade = p[2], el.elemento = p[3];
            el.name = QString::fromUtf8(e.name);
            el.spend = e.spend;
            for (const auto& s : e.subs) el.subElements.emplace_back(QString::fromUtf8(s.first), QString::fromUtf8(s.second));
            m.elements.push_back(el);
        }
        functionTables();
        entities();
        suppliers();
        units();
        agents();
        programsAndLines();
        personnelLines();
        pensionFundLines();
        extraItems();
        revenueRecords();
        // Runs after revenueRecords so that these names are added only where no record or level
        // already has one.
        pensionFundRevenueNames();
        accounts();
        works();
        lawRegisters();
        // Moves the result out, so a Builder builds only once.
        return std::move(m);
    }

private:
    int m_escala, m_year, m_root;
    NameMaker m_names;
    // A separate stream, so that the law days and the created accounts do not shift what the name
    // stream draws.
    Rng m_creations;                   // the days of the year's laws
    std::vector<int> m_createdUnits;   // the unit of each of kCreations
    Municipality m;
    // Indexed by the Area's integer value; holds indices into m.programs.
    std::vector<int> m_programOf[11];  // programmes of each area

    // The general stream is the name maker's own, so name draws and every other draw share one
    // sequence. Reordering calls changes what later calls draw.
    Rng& rng() { return m_names.rng(); }

    void functionTables()
    {
        const std::vector<std::pair<const char*, const char*>> f = {
            {"01", "LEGISLATIVA"},      {"02", "JUDICIÁRIA"},          {"03", "ESSENCIAL À JUSTIÇA"},   {"04", "ADMINISTRAÇÃO"},
            {"05", "DEFESA NACIONAL"},  {"06", "SEGURANÇA PÚBLICA"},   {"07", "RELAÇÕES EXTERIORES"},   {"08", "ASSISTÊNCIA SOCIAL"},
            {"09", "PREVIDÊNCIA SOCIAL"}, {"10", "SAÚDE"},             {"11", "TRABALHO"},              {"12", "EDUCAÇÃO"},
            {"13", "CULTURA"},          {"14", "DIREITOS DA CIDADANIA"}, {"15", "URBANISMO"},           {"16", "HABITAÇÃO"},
            {"17", "SANEAMENTO"},       {"18", "GESTÃO AMBIENTAL"},    {"19", "CIÊNCIA E TECNOLOGIA"},  {"20", "AGRICULTURA"},
            {"21", "ORGANIZAÇÃO AGRÁRIA"}, {"22", "INDÚSTRIA"},        {"23", "COMÉRCIO E SERVIÇOS"},   {"24", "COMUNICAÇÕES"},
            {"25", "ENERGIA"},          {"26", "TRANSPORTE"},          {"27", "DESPORTO E LAZER"},      {"28", "ENCARGOS ESPECIAIS"},
            {"99", "RESERVA DE CONTINGÊNCIA"}};
        for (const auto& x : f) m.functions[QString::fromUtf8(x.first)] = QString::fromUtf8(x.second);
        const std::vector<std::pair<const char*, const char*>> s = {
            {"031", "AÇÃO LEGISLATIVA"},         {"122", "ADMINISTRAÇÃO GERAL"},           {"123", "ADMINISTRAÇÃO FINANCEIRA"},
            {"128", "FORMAÇÃO DE RECURSOS HUMANOS"}, {"129", "ADMINISTRAÇÃO DE RECEITAS"}, {"131", "COMUNICAÇÃO SOCIAL"},
            {"243", "ASSISTÊNCIA À CRIANÇA E AO ADOLESCENTE"}, {"244", "ASSISTÊNCIA COMUNITÁRIA"}, {"272", "PREVIDÊNCIA DO REGIME ESTATUTÁRIO"},
            {"301", "ATENÇÃO BÁSICA"},           {"302", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL"}, {"303", "SUPORTE PROFILÁTICO E TERAPÊUTICO"},
            {"305", "VIGILÂNCIA EPIDEMIOLÓGICA"}, {"306", "ALIMENTAÇÃO E NUTRIÇÃO"},       {"361", "ENSINO FUNDAMENTAL"},
            {"365", "EDUCAÇÃO INFANTIL"},        {"392", "DIFUSÃO CULTURAL"},              {"451", "INFRA-ESTRUTURA URBANA"},
            {"452", "SERVIÇOS URBANOS"},         {"541", "PRESERVAÇÃO E CONSERVAÇÃO AMBIENTAL"}, {"606", "EXTENSÃO RURAL"},
            {"695", "TURISMO"},                  {"752", "ENERGIA ELÉTRICA"},              {"782", "TRANSPORTE RODOVIÁRIO"},
            {"182", "DEFESA CIVIL"},             {"241", "ASSISTÊNCIA AO IDOSO"},          {"422", "DIREITOS INDIVIDUAIS, COLETIVOS E DIFUSOS"},
            {"482", "HABITAÇÃO URBANA"},         {"691", "PROMOÇÃO COMERCIAL"},
            {"812", "DESPORTO COMUNITÁRIO"},     {"843", "SERVIÇO DA DÍVIDA INTERNA"},     {"846", "OUTROS ENCARGOS ESPECIAIS"},
            {"999", "RESERVA DE CONTINGÊNCIA"}};
        for (const auto& x : s) m.subfunctions[QString::fromUtf8(x.first)] = QString::fromUtf8(x.second);
    }

    // Entities get codes 1, 2 and 3 in this order. Later code relies on code 1 being the city
    // hall, 2 the chamber and 3 the fund, both through entityOfOrgan and through m.entities[0..2].
    void entities()
    {
        const QString city = municipio::kNome;
        struct E {
            EntityKind kind;
            int tipo;
            QString name, domain;
            int codaudesp;
        };
        const std::vector<E> es = {
            {EntityKind::CityHall, 1, QStringLiteral("PREFEITURA MUNICIPAL DE ") + city, QStringLiteral("belmonte.pe.gov.br"), 108001},
            {EntityKind::Chamber, 2, QStringLiteral("CÂMARA MUNICIPAL DE ") + city, QStringLiteral("camarabelmonte.pe.gov.br"), 108002},
            {EntityKind::PensionFund, 8, QStringLiteral("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE ") + city + QStringLiteral(" - BELMONTEPREV"),
             QStringLiteral("belmonteprev.pe.gov.br"), 108003},
        };
        int code = 0;
        for (const E& e : es) {
            Entity x;
            x.code = ++code;
            x.kind = e.kind;
            x.tipo = e.tipo;
            x.name = e.name;
            x.domain = e.domain;
            x.codaudesp = e.codaudesp;
            x.cnpj = m_names.newCnpj();
            m.entities.push_back(x);
        }
    }

    // codif is the supplier's index in m.suppliers. The document is formatted as a company or a
    // personal number only when digits is not empty.
    int addSupplier(const QString& name, const QString& digits, const QString& codtip, bool company, const QString& trade, bool local)
    {
        Supplier s;
        s.codif = static_cast<int>(m.suppliers.size());
        s.name = name;
        s.digits = digits;
        s.doc = digits.isEmpty() ? QString() : (company ? doc::formatCnpj(digits) : doc::formatCpf(digits));
        s.codtip = codtip;
        s.company = company;
        s.trade = trade;
        s.address = m_names.address(local);
        m.suppliers.push_back(s);
        return s.codif;
    }

    // Codif 0, the payroll's internal creditor, is also what supplierOfTrade returns when no
    // supplier has the trade. The three entities come next as codif 1 to 3.
    void suppliers()
    {
        // CODIF 0: the payroll's internal creditor, without a document.
        addSupplier(QStringLiteral("FOLHA DE PAGAMENTO - CREDOR INTERNO"), QString(), QStringLiteral("03"), false, QStringLiteral("FOLHA"), true);
        for (Entity& e : m.entities) e.supplier = addSupplier(e.name, e.cnpj, QStringLiteral("02"), true, QStringLiteral("ENTIDADE"), true);
        const std::vector<std::pair<const char*, const char*>> fixed = {
            {"INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS", "INSS"},
            {"CAIXA ECONÔMICA FEDERAL", "BANCO"},
            {"COMPANHIA ENERGÉTICA DE PERNAMBUCO - CELPE", "ENERGIA"},
            {"COMPANHIA PERNAMBUCANA DE SANEAMENTO - COMPESA", "AGUA"},
            {"TELEMAR NORTE LESTE S.A. - OI", "TELEFONIA"},
            {"SECRETARIA DA RECEITA FEDERAL DO BRASIL", "RECEITA"},
        };
        for (const auto& f : fixed)
            addSupplier(QString::fromUtf8(f.first), m_names.newCnpj(), QStringLiteral("02"), true, QString::fromUtf8(f.second), false);
        // Companies by trade, and people.
        const std::vector<std::pair<const char*, int>> trades = {
            {"COMERCIAL", 14}, {"DISTRIBUIDORA", 8}, {"CONSTRUTORA", 6},   {"SERVIÇOS", 10},    {"INFORMÁTICA", 5},
            {"AUTO PEÇAS", 4}, {"POSTO DE COMBUSTÍVEIS", 3}, {"GRÁFICA", 3}, {"TRANSPORTES", 5}, {"MÓVEIS", 3},
            {"FARMÁCIA", 5},   {"PANIFICADORA", 3}, {"ASSOCIAÇÃO", 4},  {"CONSULTORIA", 5},  {"LOCADORA DE VEÍCULOS", 3},
            {"AGÊNCIA DE VIAGENS", 2}, {"LABORATÓRIO", 3}, {"CLÍNICA", 3}, {"PRODUÇÕES ARTÍSTICAS", 3}};
        for (const auto& t : trades) {
            // Integer arithmetic with at least one company: at root 1, 14 gives 10 and 2 gives 1;
            // at root 2, 14 gives 21.
            const int n = std::max(1, t.second * m_root * 3 / 4);
            for (int i = 0; i < n; ++i) {
                const QString trade = QString::fromUtf8(t.first);
                QString name = trade == QStringLiteral("ASSOCIAÇÃO")
                                   ? QStringLiteral("ASSOCIAÇÃO COMUNITÁRIA DOS MORADORES DO ") + rng().pick(kPlaces)
                                   : m_names.companyName(trade);
                addSupplier(name, m_names.newCnpj(), QStringLiteral("02"), true, trade, rng().chance(55));
            }
        }
        const int people = 60 * m_root;
        for (int i = 0; i < people; ++i)
            addSupplier(m_names.personName(), m_names.newCpf(), QStringLiteral("01"), false, QStringLiteral("PESSOA"), rng().chance(85));
    }

    void units()
    {
        for (const auto& o : kOrgans) {
            const QString orgao = QString::fromUtf8(o.first);
            m.organs.push_back({orgao.left(2), orgao, QString::fromUtf8(o.second), orgao == QStringLiteral("010") ? 2 : (orgao == QStringLiteral("029") ? 3 : 1)});
        }
        std::vector<UnitT> list = kBaseUnits;
        // Extra units: three per step of the root above 1. The first ones come from kMoreUnits in
        // order; past that list, even steps add a school and odd steps a health post, both unnamed
        // until the loop below.
        const int more = 3 * (m_root - 1);
        for (int i = 0; i < more; ++i) {
            if (i < static_cast<int>(kMoreUnits.size())) {
                list.push_back(kMoreUnits[static_cast<size_t>(i)]);
            } else if (i % 2 == 0) {
                list.push_back({"023", nullptr, Area::Education, 2});
            } else {
                list.push_back({"024", nullptr, Area::Health, 2});
            }
        }
        std::map<QString, int> next;
        int generated = 0;
        for (const UnitT& t : list) {
            Unit u;
            u.orgao = QString::fromUtf8(t.orgao);
            u.poder = u.orgao.left(2);
            // next counts the units of each organ, so unidade is the unit's two-digit ordinal
            // within its organ and codlo joins the two.
            u.unidade = pad(++next[u.orgao], 2);
            u.codlo = u.orgao + u.unidade;
            if (t.name) {
                u.nome = QString::fromUtf8(t.name);
            } else {
                // After all eight places are used, the names repeat with a number. The ninth
                // generated unit (generated 8) takes the first place with " 2".
                const QString place = kPlaces[generated % kPlaces.size()];
                u.nome = (t.area == Area::Education ? QStringLiteral("ESCOLA MUNICIPAL DO ") : QStringLiteral("UNIDADE BÁSICA DE SAÚDE DO ")) + place +
                         (generated >= kPlaces.size() ? QStringLiteral(" %1").arg(generated / kPlaces.size() + 1) : QString());
                ++generated;
            }
            u.area = t.area;
            u.payrollWeight = t.payroll;
            u.entity = entityOfOrgan(u.orgao);
            m.units.push_back(u);
        }
        // The units the working year's laws create, numbered after those of their organs,
        // each on a working day early in its month.
        const Calendar cal(m_year);
        for (const CreationT& c : kCreations) {
            Unit u;
            u.orgao = QString::fromUtf8(c.orgao);
            u.poder = u.orgao.left(2);
            u.unidade = pad(++next[u.orgao], 2);
            u.codlo = u.orgao + u.unidade;
            u.nome = QString::fromUtf8(c.unit);
            u.area = c.area;
            u.entity = entityOfOrgan(u.orgao);
            u.created = cal.onOrAfter(QDate(m_year, c.month, static_cast<int>(m_creations.between(2, 8))));
            m_createdUnits.push_back(static_cast<int>(m.units.size()));
            m.units.push_back(u);
        }
        // Each entity's mainUnit becomes its first unit in m.units. Only an entity whose mainUnit
        // is still negative is set.
        for (Entity& e : m.entities)
            for (size_t i = 0; i < m.units.size(); ++i)
                if (m.units[i].entity == e.code && e.mainUnit < 0) e.mainUnit = static_cast<int>(i);
        // The city hall's extra-budget records stand under the finance secretariat.
        for (size_t i = 0; i < m.units.size(); ++i)
            if (m.units[i].codlo == QStringLiteral("02201")) m.entities[0].mainUnit = static_cast<int>(i);
    }

    static int entityOfOrgan(const QString& orgao)
    {
        return orgao == QStringLiteral("010") ? 2 : (orgao == QStringLiteral("029") ? 3 : 1);
    }

    // Returns the agent's index in m.agents, one less than its code.
    int addAgent(const QString& tipo, const QDate& data, const QString& domain)
    {
        Agent a;
        a.code = static_cast<int>(m.agents.size()) + 1;
        a.nome = m_names.personName();
        a.cpf = doc::formatCpf(m_names.newCpf());
        a.rg = m_names.rg();
        a.orgao = QStringLiteral("SDS/PE");
        a.municipio = municipio::kNome;
        a.uf = municipio::kUf;
        a.email = m_names.email(a.nome, domain);
        a.tipo = tipo;
        a.data = data;
        m.agents.push_back(a);
        return a.code - 1;
    }

    // Agents are added in a fixed order: mayor, tipo 2, chamber president, ten tipo 3 agents, fund
    // head, one secretary per city-hall organ other than 020, and then the two successors. The
    // order fixes their codes and the names drawn.
    void agents()
    {
        const QDate term(2013, 1, 1);
        const QString cityDomain = m.entities[0].domain;
        const int mayor = addAgent(QStringLiteral("1"), term, cityDomain);
        addAgent(QStringLiteral("2"), term, cityDomain);
        const int president = addAgent(QStringLiteral("4"), term, m.entities[1].domain);
        for (int i = 0; i < 10; ++i) addAgent(QStringLiteral("3"), term, m.entities[1].domain);
        const int fundHead = addAgent(QStringLiteral("6"), term, m.entities[2].domain);
        m.treasurer = m_names.personName();
        std::map<QString, int> secretary;
        for (const Organ& o : m.organs)
            if (o.entity == 1 && o.orgao != QStringLiteral("020")) secretary[o.orgao] = addAgent(QStringLiteral("5"), term, cityDomain);
        // Two secretaries leave at the end of May; their successors take the units on 1 June.
        std::map<QString, int> successor;
        for (const char* o : {"025", "027"}) successor[QString::fromUtf8(o)] = addAgent(QStringLiteral("5"), QDate(m_year, 6, 1), cityDomain);
        // Chamber units take the president and fund units the fund head; organ 020 takes the
        // mayor, and every other unit its organ's secretary. Units of organs 025 and 027 change
        // officer after 31 May.
        for (Unit& u : m.units) {
            if (u.entity == 2) {
                u.officer = president;
            } else if (u.entity == 3) {
                u.officer = fundHead;
            } else if (u.orgao == QStringLiteral("020")) {
                u.officer = mayor;
            } else {
                u.officer = secretary[u.orgao];
                auto it = successor.find(u.orgao);
                if (it != successor.end()) {
                    u.newOfficer = it->second;
                    u.officerUntil = QDate(m_year, 5, 31);
                    // A unit created after the change has only the successor.
                    if (u.created.isValid() && u.created > u.officerUntil) {
                        u.officer = u.newOfficer;
                        u.newOfficer = -1;
                        u.officerUntil = QDate();
                    }
                }
            }
            // The manager starts as the officer. lawRegisters later gives each created unit a
            // manager of its own.
            u.manager = u.officer;
        }
    }

    const AreaT& areaOf(Area a) const
    {
        for (const AreaT& x : kAreas)
            if (x.area == a) return x;
        return kAreas.front();
    }

    // Utility lines use the third-party legal-entity services element and rent lines the
    // natural-person one. nth counts only rows of the same spend, because the decrement after &&
    // runs only when the spend matches. Returns -1 when no row matches.
    int elementOf(Spend s, int nth = 0) const
    {
        if (s == Spend::Utility) s = Spend::ServicePj;
        if (s == Spend::Rent) s = Spend::ServicePf;
        for (size_t i = 0; i < m.elements.size(); ++i)
            if (m.elements[i].spend == s && nth-- == 0) return static_cast<int>(i);
        return -1;
    }

    // The counters are kept per tipo, so projects, activities and special operations each number
    // from 1. Example: the third activity gets "2003".
    int addAction(const QString& name, int tipo, int program, const QString& indicator)
    {
        // Projects are numbered 1nnn, activities 2nnn, special operations 0nnn.
        int& counter = m_actionCount[tipo];
        Action a;
        a.code = (tipo == 1 ? QStringLiteral("1") : tipo == 2 ? QStringLiteral("2") : QStringLiteral("0")) + pad(++counter, 3);
        a.name = name;
        a.tipo = tipo;
        a.program = program;
        a.indicator = indicator;
        m.actions.push_back(a);
        return static_cast<int>(m.actions.size()) - 1;
    }

    // A benefit line opens two budget lines, one per Benefit element; every other spend opens one.
    // fichas run 1, 2, 3… in the order lines are added. fongrupo is "01" for the ordinary link and
    // "02" for any linked resource.
    void addLine(int unit, int action, const QString& funcao, const QString& subfuncao, Spend spend, int link, bool special)
    {
        std::vector<int> els;
        if (spend == Spend::Benefit) {
            els = {elementOf(Spend::Benefit, 0), elementOf(Spend::Benefit, 1)};
        } else {
            els = {elementOf(spend)};
        }
        for (int el : els) {
            BudgetLine b;
            b.ficha = static_cast<int>(m.lines.size()) + 1;
            b.entity = m.units[static_cast<size_t>(unit)].entity;
            b.unit = unit;
            b.funcao = funcao;
            b.subfuncao = subfuncao;
            b.action = action;
            b.element = el;
            b.link = link;
            b.fongrupo = link == Ord ? QStringLiteral("01") : QStringLiteral("02");
            b.special = special;
            b.spend = spend;
            m.lines.push_back(b);
            // DESORC: the actions each unit carries.
            const auto key = std::make_pair(m.actions[static_cast<size_t>(action)].code, unit);
            if (std::find(m.unitActions.begin(), m.unitActions.end(), key) == m.unitActions.end()) m.unitActions.push_back(key);
        }
    }

    // Programme codes are four-digit ordinals across the areas in kAreas order, and m_programOf
    // records each area's programmes.
    void programsAndLines()
    {
        for (const AreaT& a : kAreas) {
            for (const auto& p : a.programs) {
                Program pr;
                pr.code = pad(static_cast<int>(m.programs.size()) + 1, 4);
                pr.name = QString::fromUtf8(p.first);
                pr.objective = QString::fromUtf8(p.second);
                m.programs.push_back(pr);
                m_programOf[static_cast<int>(a.area)].push_back(static_cast<int>(m.programs.size()) - 1);
            }
        }
        // Each unit's own maintenance activity (the units the year creates have their own).
        for (size_t u = 0; u < m.units.size(); ++u) {
            const Unit& unit = m.units[u];
            // Created units get no maintenance activity here; their own action and lines are
            // opened further down.
            if (unit.created.isValid()) continue;
            const AreaT& area = areaOf(unit.area);
            // The maintenance activity goes under the area's first programme.
            const int program = m_programOf[static_cast<int>(unit.area)].front();
            const int action = addAction(QStringLiteral("MANUTENÇÃO DAS ATIVIDADES - ") + unit.nome, 2, program,
                                         QStringLiteral("UNIDADE EM FUNCIONAMENTO (PERCENTUAL DE EXECUÇÃO)"));
            for (Spend s : kMaintenance) {
                if (unit.area == Area::Legislative && (s == Spend::Payroll || s == Spend::EmployerRpps)) continue;
                if (unit.area == Area::Pension && (s == Spend::Payroll || s == Spend::EmployerRpps)) continue;
                addLine(static_cast<int>(u), action, QString::fromUtf8(area.funcao), QString::fromUtf8(area.subfuncao), s, area.link, false);
            }
        }
        // The areas' own actions, spread over the units of the area.
        std::map<int, int> turn;
        for (const ActionT& t : actionTemplates()) {
            std::vector<int> areaUnits;
            for (size_t u = 0; u < m.units.size(); ++u)
                if (m.units[u].area == t.area && !m.units[u].created.isValid()) areaUnits.push_back(static_cast<int>(u));
            if (areaUnits.empty()) continue;
            // The FUNDEB's payroll stands in the FUNDEB unit; otherwise units take turns.
            int unit = areaUnits[static_cast<size_t>(turn[static_cast<int>(t.area)]++ % static_cast<int>(areaUnits.size()))];
            for (int u : areaUnits)
                if (QString::fromUtf8(t.name).contains(QStringLiteral("FUNDEB")) && m.units[static_cast<size_t>(u)].nome.contains(QStringLiteral("FUNDEB"))) unit = u;
            const auto& progs = m_programOf[static_cast<int>(t.area)];
            // A programme index beyond the area's list falls back to its last programme.
            const int program = progs[static_cast<size_t>(std::min<int>(t.program, static_cast<int>(progs.size()) - 1))];
            const QString name = QString::fromUtf8(t.name);
            const int action = addAction(name, t.tipo, program,
                                         t.tipo == 1 ? QStringLiteral("OBRA OU AQUISIÇÃO CONCLUÍDA (UNIDADE)")
                                                     : QStringLiteral("PESSOAS ATENDIDAS NO ANO (UNIDADE)"));
            for (const LineT& l : t.lines)
                addLine(unit, action, QString::fromUtf8(t.funcao), QString::fromUtf8(t.subfuncao), l.spend, l.link, t.special);
            // Larger municipalities repeat the area's activities in their other units.
            if (t.tipo == 2 && m_root > 1)
                for (int u : areaUnits)
                    if (u != unit && rng().chance(30))
                        for (const LineT& l : t.lines)
                            if (l.spend != Spend::Payroll && l.spend != Spend::EmployerRpps && l.spend != Spend::Utility)
                                addLine(u, action, QString::fromUtf8(t.funcao), QString::fromUtf8(t.subfuncao), l.spend, l.link, false);
        }
        // What the year's laws create: the unit's programme, its action and the lines a
        // special credit opens, all registered on the law's day.
        for (size_t i = 0; i < kCreations.size(); ++i) {
            const CreationT& c = kCreations[i];
            const int unit = m_createdUnits[i];
            const QDate created = m.units[static_cast<size_t>(unit)].created;
            Program pr;
            pr.code = pad(static_cast<int>(m.programs.size()) + 1, 4);
            pr.name = QString::fromUtf8(c.program);
            pr.objective = QString::fromUtf8(c.objective);
            pr.created = created;
            m.programs.push_back(pr);
            const int action = addAction(QString::fromUtf8(c.action), c.tipo, static_cast<int>(m.programs.size()) - 1,
                                         c.tipo == 1 ? QStringLiteral("OBRA OU AQUISIÇÃO CONCLUÍDA (UNIDADE)")
                                                     : QStringLiteral("PESSOAS ATENDIDAS NO ANO (UNIDADE)"));
            m.actions[static_cast<size_t>(action)].created = created;
            const size_t first = m.lines.size();
            for (Spend s : c.lines)
                addLine(unit, action, QString::fromUtf8(c.funcao), QString::fromUtf8(c.subfuncao), s,
                        m.units[static_cast<size_t>(unit)].entity == 3 ? Rpps : Ord, true);
            // Only the lines opened for this law get the date, counted from first.
            for (size_t l = first; l < m.lines.size(); ++l) m.lines[l].created = created;
        }
    }

    // The lines of the personnel expense statement's other lines, in the budget law: the city
    // hall's administration (outsourced labour, family allowance, judicial sentences of the
    // period and of earlier ones, dismissal indemnities and incentives) and the fund's other
    // benefits; the fund's benefits are paid by its own resources ('PR').
    void personnelLines()
    {
        // Returns a copy of the first line of the entity with this spend in a unit of the area,
        // leaving out lines the year's laws open. Otherwise it returns a default line, which the
        // callers tell apart by its ficha.
        const auto linhaDe = [&](int entity, Spend s, Area area) {
            for (const BudgetLine& b : m.lines)
                if (b.entity == entity && b.spend == s && !b.created.isValid() && m.units[static_cast<size_t>(b.unit)].area == area) return b;
            return BudgetLine{};
        };
        // Opens a line under the same unit, action, function and link as like. It then replaces
        // the line's element with the last element coded 1.90 plus elemento, or with -1 when none
        // matches, and sets tipo.
        const auto add = [&](const BudgetLine& like, const char* elemento, const char* tipo) {
            int element = -1;
            for (size_t i = 0; i < m.elements.size(); ++i)
                if (m.elements[i].grupo == u"1" && m.elements[i].modalidade == u"90" && m.elements[i].elemento == QLatin1String(elemento))
                    element = static_cast<int>(i);
            addLine(like.unit, like.action, like.funcao, like.subfuncao, Spend::Personnel, like.link, false);
            m.lines.back().element = element;
            m.lines.back().tipo = QString::fromLatin1(tipo);
        };
        const BudgetLine adm = linhaDe(1, Spend::Payroll, Area::Administration);
        if (adm.ficha) {
            add(adm, "34", "");
            add(adm, "09", "");
            add(adm, "91", "");
            // The same element twice: once plain and once with tipo "DJ", and the next two lines
            // do the same with "ID" and "DV".
            add(adm, "91", "DJ");
            add(adm, "94", "ID");
            add(adm, "94", "DV");
        }
        // A tipo set earlier is never overwritten: fund benefit lines become "PR", and FUNDEB
        // lines without a tipo are marked by share.
        for (BudgetLine& b : m.lines) {
            if (b.entity == 3 && b.spend == Spend::Benefit) b.tipo = QStringLiteral("PR");
            // The FUNDEB's records of the payables annexes: 40% and 60%.
            if (b.tipo.isEmpty() && b.link == Fundeb40) b.tipo = QStringLiteral("FO");
            if (b.tipo.isEmpty() && b.link == Fundeb60) b.tipo = QStringLiteral("FM");
        }
        const BudgetLine fundo = linhaDe(3, Spend::Benefit, Area::Pension);
        if (fundo.ficha) {
            add(fundo, "05", "PR");
            add(fundo, "09", "PR");
        }
        // Every line of the fund is paid by its own resources: its budget execution report.
        for (BudgetLine& b : m.lines)
            if (b.entity == 3 && b.tipo.isEmpty()) b.tipo = QStringLiteral("PR");
    }

    // The fund's lines of its budget execution report that its maintenance and benefits do
    // not open (tickets, consultancy, taxes, refunds, the purchase of securities), of its own
    // resources ('PR'); then the names of the upper revenue codes the report prints.
    void pensionFundLines()
    {
        // The template is the fund's first Material line from the budget law.
        const BudgetLine* like = nullptr;
        for (const BudgetLine& b : m.lines)
            if (!like && b.entity == 3 && b.spend == Spend::Material && !b.created.isValid()) like = &b;
        if (like) {
            // A copy is taken because addLine appends to m.lines, and the growth could invalidate
            // the pointer like.
            const BudgetLine base = *like;
            for (const char* code : {"3.3.90.33", "3.3.90.35", "3.3.90.47", "3.3.90.93", "4.5.90.63"}) {
                int element = -1;
                for (size_t i = 0; i < m.elements.size(); ++i)
                    if (m.elements[i].catec().startsWith(QLatin1String(code))) element = static_cast<int>(i);
                if (element < 0) continue;
                addLine(base.unit, base.action, base.funcao, base.subfuncao, Spend::FundOwn, base.link, false);
                m.lines.back().element = element;
                m.lines.back().tipo = QStringLiteral("PR");
            }
        }
    }

    void pensionFundRevenueNames()
    {
        static const std::pair<const char*, const char*> levels[] = {
            {"1321.00.00", "JUROS DE TÍTULOS DE RENDA"},
            {"1910.00.00", "MULTAS E JUROS DE MORA"},
            {"1912.00.00", "MULTAS E JUROS DE MORA DAS CONTRIBUIÇÕES"},
            {"1990.99.00", "OUTRAS RECEITAS"},
            {"2500.00.00", "OUTRAS RECEITAS DE CAPITAL"},
            {"2590.00.00", "OUTRAS RECEITAS"},
        };
        // A level already named, by kRevenueLevels or by a record, keeps its name.
        for (const auto& [codre, name] : levels)
            if (!m.revenueName(QString::fromLatin1(codre))) m.revenueNames.push_back({QString::fromLatin1(codre), QString::fromUtf8(name), true});
    }

    void extraItems()
    {
        // Expense record numbers continue after the budget lines, so the two never share a number.
        // Revenue numbers for extra items start at 1.
        int ficha = static_cast<int>(m.lines.size());
        int revenueFicha = 0;
        for (const Entity& e : m.entities) {
            int code = 0;
            for (const ExtraT& t : kExtra) {
                const bool hasPayroll = e.kind != EntityKind::PensionFund;
                // The filters leave the city hall with 5 items (INSS, RPPS, alimony, loans,
                // transfer out). The chamber gets 7 (the four consignments, IRRF, ISS, transfer
                // in), and the fund 3 (INSS, IRRF, ISS).
                if ((t.kind == ExtraKind::Irrf || t.kind == ExtraKind::Iss) && e.kind == EntityKind::CityHall) continue;
                if ((t.kind == ExtraKind::Rpps || t.kind == ExtraKind::Alimony || t.kind == ExtraKind::Loans) && !hasPayroll) continue;
                if (t.kind == ExtraKind::TransferOut && e.kind != EntityKind::CityHall) continue;
                if (t.kind == ExtraKind::TransferIn && e.kind != EntityKind::Chamber) continue;
                ExtraItem x;
                x.code = ++code;
                x.entity = e.code;
                x.kind = t.kind;
                x.name = QString::fromUtf8(t.name);
                x.balco = QString::fromUtf8(t.balco);
                x.balcoTce = QString::fromUtf8(t.balcoTce);
                // The court's codes for the chamber's consignments are its own.
                x.codTceRevenue = QString::fromUtf8(t.codRev);
                x.codTceExpense = QString::fromUtf8(t.codExp);
                if (e.kind == EntityKind::Chamber && t.kind == ExtraKind::Inss) x.codTceRevenue = QStringLiteral("10000068"), x.codTceExpense = QStringLiteral("20000068");
                if (e.kind == EntityKind::Chamber && t.kind == ExtraKind::Rpps) x.codTceRevenue = QStringLiteral("10000073"), x.codTceExpense = QStringLiteral("20000073");
                x.link = e.kind == EntityKind::PensionFund ? Rpps : Ord;
                // Only a side with a court code gets a record: the outgoing transfer has no
                // revenue record, and the incoming transfer has no expense record.
                if (!x.codTceExpense.isEmpty()) x.expenseFicha = ++ficha;
                if (!x.codTceRevenue.isEmpty()) {
                    x.revenueFicha = ++revenueFicha;
                    RevenueRecord r;
                    r.ficha = x.revenueFicha;
                    r.entity = e.code;
                    // The extra code's middle part is the kind's enum value plus one, in two
                    // digits. The same kind in several entities shares a code, so its name is
                    // registered once, with the first entity's item name.
                    r.codre = QStringLiteral("0100.%1.00").arg(pad(static_cast<int>(t.kind) + 1, 2));
                    r.extra = true;
                    r.link = x.link;
                    r.inflow = Inflow::Extra;
                    r.extraItem = static_cast<int>(m.extraItems.size());
                    r.balco = x.balco;
                    r.balcoTce = x.balcoTce;
                    r.codTce = x.codTceRevenue;
                    r.fongrupo = QStringLiteral("02");
                    r.inss = t.kind == ExtraKind::Inss;
                    r.prev = t.kind == ExtraKind::Rpps;
                    r.irrf = t.kind == ExtraKind::Irrf;
                    r.issqn = t.kind == ExtraKind::Iss;
                    m.revenue.push_back(r);
                    if (!m.revenueName(r.codre)) m.revenueNames.push_back({r.codre, x.name, false});
                }
                m.extraItems.push_back(x);
            }
        }
        // Handed on to revenueRecords, which numbers its records after the extra ones.
        m_nextRevenueFicha = revenueFicha;
    }

    void revenueRecords()
    {
        int ficha = m_nextRevenueFicha;
        // Level names are added before the record names. So a code present in both lists, such as
        // "1230.00.00", keeps its level name, because the check below finds it first.
        for (const auto& lv : kRevenueLevels) m.revenueNames.push_back({QString::fromUtf8(lv.first), QString::fromUtf8(lv.second), true});
        std::map<QString, int> deductionOf;
        for (const RevenueT& t : kRevenue) {
            RevenueRecord r;
            r.ficha = ++ficha;
            r.entity = t.entity;
            r.codre = QString::fromUtf8(t.codre);
            r.link = t.link;
            r.inflow = t.inflow;
            r.weight = t.weight;
            r.fongrupo = t.link == Ord ? QStringLiteral("01") : QStringLiteral("02");
            r.seasonFrom = t.seasonFrom;
            r.seasonTo = t.seasonTo;
            // Flags from code prefixes: 1112.04 for income tax, 1113.05 for the service tax,
            // 1210.29 or 7210.29 for the pension contributions.
            r.irrf = r.codre.startsWith(QStringLiteral("1112.04"));
            r.issqn = r.codre.startsWith(QStringLiteral("1113.05"));
            r.prev = r.codre.startsWith(QStringLiteral("1210.29")) || r.codre.startsWith(QStringLiteral("7210.29"));
            r.tipo = QString::fromLatin1(t.tipo);
            m.revenue.push_back(r);
            if (!m.revenueName(r.codre)) m.revenueNames.push_back({r.codre, QString::fromUtf8(t.name), true});
            // One deduction record per deductible code, under the ordinary link.
            if (t.deductible && !deductionOf.count(r.codre)) {
                RevenueRecord d;
                d.ficha = ++ficha;
                d.entity = t.entity;
                d.codre = QStringLiteral("9510.") + r.codre;
                d.link = Ord;
                d.inflow = Inflow::Deduction;
                d.deducts = r.ficha;
                d.fongrupo = QStringLiteral("01");
                d.codTce = QStringLiteral("9") + r.codre.mid(1);
                deductionOf[r.codre] = d.ficha;
                m.revenue.push_back(d);
                m.revenueNames.push_back({d.codre, QStringLiteral("(-) DEDUÇÃO PARA O FUNDEB - ") + QString::fromUtf8(t.name), true});
            }
        }
    }

    void accounts()
    {
        struct B {
            const char *banco, *agencia;
        };
        const std::vector<B> banks = {{"001", "1234-5"}, {"104", "0781-2"}, {"237", "3345-0"}};
        // `created`: opened and registered on the day a law created its unit; invalid: an
        // account older than the demo's years.
        auto add = [&](int entity, AccountKind kind, int link, const QString& recur, int bank, const QDate& created = QDate()) {
            // Accounts of created units draw from the creations stream, so opening them does not
            // shift the numbers the general stream draws.
            Rng& rng = created.isValid() ? m_creations : this->rng();
            BankAccount a;
            a.entity = entity;
            a.kind = kind;
            a.link = link;
            a.recur = recur;
            a.created = created;
            // An account older than the demo gets a drawn opening date on the first of a month, in
            // one of five years from 2009.
            a.opened = created.isValid() ? created : QDate(2009 + rng.below(5), 1 + rng.below(12), 1);
            if (kind == AccountKind::Cash) {
                // Cash accounts have no bank number: the entity's code is padded to two digits,
                // for example "CAIXA01", under bank "000".
                a.conta = QStringLiteral("CAIXA%1").arg(pad(entity, 2));
                a.contac = a.conta;
                a.banco = QStringLiteral("000");
                a.agencia = QStringLiteral("0000");
                a.classpi = QStringLiteral("1");
            } else {
                const B& b = banks[static_cast<size_t>(bank)];
                QString number;
                do {
                    // Five-digit numbers are redrawn until unused, and m_numbers keeps them unique
                    // across all entities. The check digit is drawn apart and may repeat.
                    number = QString::number(rng.between(10000, 99999));
                } while (m_numbers.contains(number));
                m_numbers.insert(number);
                const QString dv = QString::number(rng.below(10));
                a.conta = number + u'-' + dv;
                a.contac = QString::fromUtf8(b.banco) + u'.' + QString::fromUtf8(b.agencia) + u'.' + a.conta;
                a.banco = QString::fromUtf8(b.banco);
                a.agencia = QString::fromUtf8(b.agencia);
                a.classpi = kind == AccountKind::Movement ? QStringLiteral("1") : QStringLiteral("2");
            }
            m.accounts.push_back(a);
            return static_cast<int>(m.accounts.size()) - 1;
        };
        for (Entity& e : m.entities) {
            const QString who = e.kind == EntityKind::CityHall ? QStringLiteral("PREFEITURA") : e.kind == EntityKind::Chamber ? QStringLiteral("CÂMARA") : QStringLiteral("BELMONTEPREV");
            // Every entity gets a cash account and a movement account in the first bank, under the
            // RPPS link for the fund and the ordinary link otherwise.
            e.cashAccount = add(e.code, AccountKind::Cash, e.kind == EntityKind::PensionFund ? Rpps : Ord, QStringLiteral("CAIXA - TESOURARIA DA ") + who, 0);
            e.mainAccount = add(e.code, AccountKind::Movement, e.kind == EntityKind::PensionFund ? Rpps : Ord,
                                who + QStringLiteral(" - CONTA MOVIMENTO"), 0);
        }
        // The city hall's linked accounts, one per link (the FUNDEB's two shares together).
        for (size_t l = 1; l < m.links.size(); ++l) {
            if (l == Fundeb40 || l == Rpps) continue;
            const Link& link = m.links[l];
            if (link.indireta()) continue;  // its money comes into the city hall's movement account
            add(1, AccountKind::Linked, static_cast<int>(l), link.name.left(60), l == Fundeb60 || l == SusAb || l == SusMac ? 1 : 0);
        }
        // The unit each of the year's laws creates opens its account on the law's day, and
        // registers that day the revenue record of the account's yield (nothing comes in on
        // it in its first year).
        int ficha = 0;
        // New yield records are numbered after the highest number among all revenue records so
        // far, extra and deduction ones included.
        for (const RevenueRecord& r : m.revenue) ficha = std::max(ficha, r.ficha);
        for (int unit : m_createdUnits) {
            const Unit& u = m.units[static_cast<size_t>(unit)];
            const int link = u.entity == 3 ? Rpps : Ord;
            // In the third bank, opened on the creation day.
            add(u.entity, AccountKind::Movement, link, u.nome.left(60), 2, u.created);
            RevenueRecord r;
            r.ficha = ++ficha;
            r.entity = u.entity;
            r.codre = QStringLiteral("1325.01.02");
            r.link = link;
            r.fongrupo = link == Ord ? QStringLiteral("01") : QStringLiteral("02");
            r.created = u.created;
            m.revenue.push_back(r);
        }
    }

    void works()
    {
        const QStringList kinds = {QStringLiteral("PAVIMENTAÇÃO EM PARALELEPÍPEDOS DA RUA "), QStringLiteral("CONSTRUÇÃO DE QUADRA POLIESPORTIVA NO "),
                                   QStringLiteral("REFORMA E AMPLIAÇÃO DA ESCOLA MUNICIPAL DO "), QStringLiteral("REFORMA DA UNIDADE BÁSICA DE SAÚDE DO "),
                                   QStringLiteral("CONSTRUÇÃO DE PASSAGEM MOLHADA NO ")};
        // Four works at root 1, and four more per step of the root.
        const int n = 4 + 4 * (m_root - 1);
        for (int i = 0; i < n; ++i) {
            const QString& k = kinds[i % kinds.size()];
            // Paving works take a street name; the other kinds take one of kPlaces.
            const QString where = k.startsWith(QStringLiteral("PAVIMENTAÇÃO")) ? rng().pick(QStringList{QStringLiteral("DA CONCEIÇÃO"), QStringLiteral("SÃO JOSÉ"), QStringLiteral("PADRE CÍCERO"), QStringLiteral("DO ROSÁRIO")})
                                                                               : rng().pick(kPlaces);
            m.works.push_back({i + 1, k + where});
        }
        // The technicians responsible for the court's files: an accountant, and a former
        // technician whose register was deactivated.
        for (int i = 0; i < 2; ++i) {
            Technician t;
            t.code = i + 1;
            t.nome = m_names.personName();
            t.cpf = m_names.newCpf();
            t.crc = QStringLiteral("PE-0%1").arg(rng().digits(5));
            // The first technician has tipo 1 and is active; the second has tipo 2 and ativo "N".
            t.tipo = i == 0 ? QStringLiteral("1") : QStringLiteral("2");
            t.razao = QStringLiteral("D'ÁVILA & ARAÚJO ASSESSORIA E CONSULTORIA CONTÁBIL LTDA");
            t.cnpj = m_names.newCnpj();
            t.ddd = municipio::kDdd;
            t.fone = QStringLiteral("3876") + rng().digits(4);
            t.celular = QStringLiteral("9") + rng().digits(7);
            t.email = m_names.email(t.nome, QStringLiteral("davilaaraujo.com.br"));
            const Address a = m_names.address(false);
            t.endereco = a.street;
            t.numero = a.number.left(4);
            t.complemento = QStringLiteral("SALA 104");
            t.bairro = a.district;
            t.municipio = a.city;
            t.estado = a.uf;
            t.cep = QString(a.cep).remove(u'-');
            t.ativo = i == 0 ? QStringLiteral("S") : QStringLiteral("N");
            m.technicians.push_back(t);
        }
    }

    // What each unit a law creates registers on the law's day besides its budget: its manager,
    // a political agent new to the register, and an application link of its own. Made last,
    // so that the names and numbers drawn before stay as they were.
    void lawRegisters()
    {
        // The new links are numbered from 101 in group 006 and appended after kLinks, so the L
        // indices stay valid. Each copies the ordinary link's court code and carries the unit's
        // creation day.
        int code = 100;
        for (int unit : m_createdUnits) {
            Unit& u = m.units[static_cast<size_t>(unit)];
            const QString& domain = m.entity(u.entity).domain;
            // The manager is a new agent dated the creation day. The officer set in agents() is
            // kept.
            u.manager = addAgent(QStringLiteral("6"), u.created, domain);
            Link l;
            l.grupo = QStringLiteral("006");
            l.codigo = QString::number(++code);
            l.name = (QStringLiteral("RECURSOS PRÓPRIOS - ") + u.nome).left(80);
            l.tipo = QStringLiteral("U");
            l.tce = m.links[Ord].tce;
            l.created = u.created;
            m.links.push_back(l);
        }
    }

    // Indexed by action tipo, which the tables keep between 1 and 3.
    int m_actionCount[4] = {0, 0, 0, 0};
    int m_nextRevenueFicha = 0;
    // Bank account numbers already used, checked by accounts().
    QSet<QString> m_numbers;
};

}  // namespace

// ------------------------------------------------------------------ Municipality

QString BankAccount::balco() const
{
    // Cash and movement accounts have their own codes; every other kind, the linked accounts,
    // falls to the last one. balcoTce and condiaBalco below choose in the same way.
    return kind == AccountKind::Cash ? QStringLiteral("311101") : kind == AccountKind::Movement ? QStringLiteral("311201") : QStringLiteral("312101");
}

QString BankAccount::balcoTce() const
{
    return kind == AccountKind::Cash ? QStringLiteral("111110100") : kind == AccountKind::Movement ? QStringLiteral("111110200") : QStringLiteral("111110600");
}

QString BankAccount::condiaBalco() const
{
    return kind == AccountKind::Cash ? QStringLiteral("251101") : kind == AccountKind::Movement ? QStringLiteral("251102") : QStringLiteral("251105");
}

// Returns -1 when no link has both codes.
int Municipality::linkIndex(const QString& grupo, const QString& codigo) const
{
    for (size_t i = 0; i < links.size(); ++i)
        if (links[i].grupo == grupo && links[i].codigo == codigo) return static_cast<int>(i);
    return -1;
}

// FUNDEB 40% is paid from the 60% account. Only the city hall has linked accounts, so any other
// entity, or a link without an account, gets the entity's movement account.
int Municipality::accountFor(int entity, int link) const
{
    if (link == Fundeb40) link = Fundeb60;
    for (size_t i = 0; i < accounts.size(); ++i)
        if (accounts[i].entity == entity && accounts[i].kind == AccountKind::Linked && accounts[i].link == link) return static_cast<int>(i);
    return this->entity(entity).mainAccount;
}

// Returns the first supplier with the trade, or 0, the payroll's internal creditor, when none has
// it.
int Municipality::supplierOfTrade(const QString& trade) const
{
    for (const Supplier& s : suppliers)
        if (s.trade == trade) return s.codif;
    return 0;
}

// Bank code "000" is the treasury that cash accounts use. The other three match the banks
// accounts() opens accounts in.
const std::vector<std::pair<QString, QString>>& banks()
{
    static const std::vector<std::pair<QString, QString>> list = {{QStringLiteral("000"), QStringLiteral("TESOURARIA")},
                                                                  {QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL S.A.")},
                                                                  {QStringLiteral("104"), QStringLiteral("CAIXA ECONÔMICA FEDERAL")},
                                                                  {QStringLiteral("237"), QStringLiteral("BANCO BRADESCO S.A.")}};
    return list;
}

// Linear search by record number; nullptr when absent.
const RevenueRecord* Municipality::revenueRecord(int ficha) const
{
    for (const RevenueRecord& r : revenue)
        if (r.ficha == ficha) return &r;
    return nullptr;
}

// Extra and deduction records have no deduction. Otherwise it returns the last deduction of the
// same entity whose gross record has the same code. Because of that, the MDE and health FPM
// records find the deduction opened for the ordinary FPM record.
const RevenueRecord* Municipality::deductionOf(const RevenueRecord& r) const
{
    if (r.extra || r.inflow == Inflow::Deduction) return nullptr;
    const RevenueRecord* found = nullptr;
    for (const RevenueRecord& d : revenue) {
        if (d.inflow != Inflow::Deduction || d.entity != r.entity) continue;
        const RevenueRecord* gross = revenueRecord(d.deducts);
        if (gross && gross->codre == r.codre) found = &d;
    }
    return found;
}

const RevenueName* Municipality::revenueName(const QString& codre) const
{
    for (const RevenueName& r : revenueNames)
        if (r.codre == codre) return &r;
    return nullptr;
}

Municipality buildMunicipality(int escala, int year)
{
    return Builder(escala, year).build();
}

// Picks the court code by area: the chamber first, then health links, FUNDEB links and the other
// education links, with a default code for the rest. An item with the same entity, kind, code and
// link is reused; otherwise a new one is added and its expense record number returned.
int restosRecord(Municipality& m, int entity, bool processed, int link)
{
    // The court's codes of the restos a pagar by area: health, FUNDEB, other education,
    // chamber, the rest.
    QString area = QStringLiteral("20000064");
    if (entity == 2) area = QStringLiteral("20000063");
    else if (link == Sau15 || link == SusAb || link == SusMac) area = QStringLiteral("20000060");
    else if (link == Fundeb60 || link == Fundeb40) area = QStringLiteral("20000061");
    else if (link == Mde || link == SalEdu || link == Pnae || link == Pnate) area = QStringLiteral("20000062");
    const ExtraKind kind = processed ? ExtraKind::RestosProcessed : ExtraKind::RestosUnprocessed;
    for (const ExtraItem& x : m.extraItems)
        if (x.entity == entity && x.kind == kind && x.codTceExpense == area && x.link == link) return x.expenseFicha;
    // The new number is one past both the budget line count and every existing extra expense
    // number. The item code is one past the entity's highest.
    int ficha = static_cast<int>(m.lines.size());
    int code = 0;
    for (const ExtraItem& x : m.extraItems) {
        ficha = std::max(ficha, x.expenseFicha);
        if (x.entity == entity) code = std::max(code, x.code);
    }
    ExtraItem x;
    x.code = code + 1;
    x.entity = entity;
    x.kind = kind;
    x.link = link;
    x.name = (processed ? QStringLiteral("RESTOS A PAGAR PROCESSADOS - ") : QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS - ")) + m.links[static_cast<size_t>(link)].name;
    x.name = x.name.left(80);
    x.balco = processed ? QStringLiteral("321101") : QStringLiteral("321102");
    x.balcoTce = processed ? QStringLiteral("532200000") : QStringLiteral("531200000");
    x.codTceExpense = area;
    x.expenseFicha = ficha + 1;
    m.extraItems.push_back(x);
    return x.expenseFicha;
}

// There is only one advances item, belonging to the city hall; a second call returns the record
// the first one made.
int advancesRecord(Municipality& m)
{
    for (const ExtraItem& x : m.extraItems)
        if (x.kind == ExtraKind::Advance) return x.expenseFicha;
    int ficha = static_cast<int>(m.lines.size());
    int code = 0;
    for (const ExtraItem& x : m.extraItems) {
        ficha = std::max(ficha, x.expenseFicha);
        if (x.entity == 1) code = std::max(code, x.code);
    }
    ExtraItem x;
    x.code = code + 1;
    x.entity = 1;
    x.kind = ExtraKind::Advance;
    x.link = Ord;
    x.name = QStringLiteral("ADIANTAMENTOS CONCEDIDOS A SERVIDORES");
    x.balco = QStringLiteral("313101");
    x.balcoTce = QStringLiteral("113110100");
    x.codTceExpense = QStringLiteral("20000079");
    x.expenseFicha = ficha + 1;
    m.extraItems.push_back(x);
    return x.expenseFicha;
}

}  // namespace demo
