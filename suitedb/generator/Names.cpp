/*
 * Supplies the invented texts that the generated rows are filled with, in two ways. Fixed tables
 * such as cities and cuts are handed out by reference from static vectors built on first use,
 * while names, documents, plates and phones are composed on each call from draws on the caller's
 * Random. The only state the composing functions change is that generator, so every call moves it
 * on and nothing here remembers or rejects a text already given out. The tables lean on each
 * other: sector plans refer to regions by position and to cities by IBGE code, and a city's state
 * picks the area code and the post code range.
 */
#include "suitedb/generator/Names.h"

#include <cstdio>

namespace suitedb::generator {

// The first two digits of an IBGE code stand for the state (50 for MS, 35 for SP), so code and uf
// must agree in each row. A city in a state beyond the six used here also needs a row in
// postcode() and a branch in kAreaCode(); without them it silently gets their fallback values.
const std::vector<City>& cities()
{
    // Built once, on the first call, and alive until the program ends, so callers may keep
    // references and pointers into it. The same holds for the other tables returned by reference.
    static const std::vector<City> list{
        {5002704, "Campo Grande", "MS"},
        {5003702, "Dourados", "MS"},
        {5008305, "Três Lagoas", "MS"},
        {5003207, "Corumbá", "MS"},
        {5006606, "Ponta Porã", "MS"},
        {5005707, "Naviraí", "MS"},
        {5006200, "Nova Andradina", "MS"},
        {5001102, "Aquidauana", "MS"},
        {5007901, "Sidrolândia", "MS"},
        {5005400, "Maracaju", "MS"},
        {5007208, "Rio Brilhante", "MS"},
        {5003306, "Coxim", "MS"},
        {5006309, "Paranaíba", "MS"},
        {5000609, "Amambai", "MS"},
        {5002951, "Chapadão do Sul", "MS"},
        {5007695, "São Gabriel do Oeste", "MS"},
        {5004809, "Jardim", "MS"},
        {5002209, "Bonito", "MS"},
        {5002407, "Caarapó", "MS"},
        {5004700, "Ivinhema", "MS"},
        {3550308, "São Paulo", "SP"},
        {3518800, "Guarulhos", "SP"},
        {3534401, "Osasco", "SP"},
        {3547809, "Santo André", "SP"},
        {3548708, "São Bernardo do Campo", "SP"},
        {3509502, "Campinas", "SP"},
        {3543402, "Ribeirão Preto", "SP"},
        {3548500, "Santos", "SP"},
        {3549805, "São José do Rio Preto", "SP"},
        {3541406, "Presidente Prudente", "SP"},
        {3502804, "Araçatuba", "SP"},
        {3506003, "Bauru", "SP"},
        {3552205, "Sorocaba", "SP"},
        {3529005, "Marília", "SP"},
        {5103403, "Cuiabá", "MT"},
        {5108402, "Várzea Grande", "MT"},
        {5107602, "Rondonópolis", "MT"},
        {5107909, "Sinop", "MT"},
        {4106902, "Curitiba", "PR"},
        {4113700, "Londrina", "PR"},
        {4115200, "Maringá", "PR"},
        {4104808, "Cascavel", "PR"},
        {5208707, "Goiânia", "GO"},
        {5201108, "Anápolis", "GO"},
        {5218805, "Rio Verde", "GO"},
        {3170206, "Uberlândia", "MG"},
        {3170107, "Uberaba", "MG"},
    };
    return list;
}

// Order matters here: SectorPlan::region is an index into this list, so inserting or moving an
// entry shifts the region of the sectors after it. New regions belong at the end.
const std::vector<const char*>& regions()
{
    static const std::vector<const char*> list{"CAMPO GRANDE",
                                               "SUL DE MATO GROSSO DO SUL",
                                               "NORTE E LESTE DE MATO GROSSO DO SUL",
                                               "GRANDE SÃO PAULO",
                                               "INTERIOR DE SÃO PAULO",
                                               "BAIXADA SANTISTA",
                                               "MATO GROSSO",
                                               "PARANÁ",
                                               "GOIÁS",
                                               "TRIÂNGULO MINEIRO"};
    return list;
}

// Every code in a plan must exist in cities(), and every city there is served by at least one
// plan. Big cities appear in several plans: Campo Grande is split over eight sectors that all hold
// the single code 5002704.
const std::vector<SectorPlan>& sectorPlans()
{
    // The fields are name, region index, city codes and weight. The weights are relative and add
    // up to 146, not 100, so a sector of weight 7 stands for about 4.8% of the total.
    static const std::vector<SectorPlan> list{
        {"CAMPO GRANDE - CENTRO", 0, {5002704}, 7},
        {"CAMPO GRANDE - NORTE", 0, {5002704}, 6},
        {"CAMPO GRANDE - SUL", 0, {5002704}, 6},
        {"CAMPO GRANDE - LESTE", 0, {5002704}, 5},
        {"CAMPO GRANDE - OESTE", 0, {5002704}, 5},
        {"CAMPO GRANDE - ANHANDUIZINHO", 0, {5002704}, 5},
        {"CAMPO GRANDE - IMBIRUSSU", 0, {5002704}, 4},
        {"CAMPO GRANDE - PROSA", 0, {5002704}, 4},
        {"DOURADOS - CENTRO", 1, {5003702}, 5},
        {"DOURADOS - BAIRROS", 1, {5003702}, 4},
        {"CONE SUL", 1, {5002407, 5005707, 5004700}, 3},
        {"FRONTEIRA", 1, {5006606, 5000609}, 3},
        {"MARACAJU E RIO BRILHANTE", 1, {5005400, 5007208}, 2},
        {"SIDROLÂNDIA", 1, {5007901}, 2},
        {"SUDOESTE", 1, {5004809, 5002209}, 2},
        {"TRÊS LAGOAS", 2, {5008305}, 3},
        {"PARANAÍBA", 2, {5006309}, 1},
        {"NOVA ANDRADINA", 2, {5006200}, 2},
        {"PANTANAL", 2, {5001102, 5003207}, 2},
        {"NORTE DE MS", 2, {5003306, 5007695, 5002951}, 2},
        {"SÃO PAULO - ZONA LESTE", 3, {3550308}, 6},
        {"SÃO PAULO - ZONA NORTE", 3, {3550308}, 5},
        {"SÃO PAULO - ZONA SUL", 3, {3550308}, 6},
        {"SÃO PAULO - ZONA OESTE", 3, {3550308}, 4},
        {"SÃO PAULO - CENTRO", 3, {3550308}, 4},
        {"ABC PAULISTA", 3, {3547809, 3548708}, 4},
        {"GUARULHOS", 3, {3518800}, 3},
        {"OSASCO", 3, {3534401}, 3},
        {"CAMPINAS", 4, {3509502}, 4},
        {"RIBEIRÃO PRETO", 4, {3543402}, 3},
        {"NOROESTE PAULISTA", 4, {3549805, 3502804}, 3},
        {"OESTE PAULISTA", 4, {3541406, 3529005}, 2},
        {"BAURU E SOROCABA", 4, {3506003, 3552205}, 3},
        {"SANTOS", 5, {3548500}, 3},
        {"CUIABÁ E VÁRZEA GRANDE", 6, {5103403, 5108402}, 4},
        {"RONDONÓPOLIS", 6, {5107602}, 2},
        {"SINOP", 6, {5107909}, 1},
        {"CURITIBA", 7, {4106902}, 3},
        {"NORTE DO PARANÁ", 7, {4113700, 4115200}, 3},
        {"OESTE DO PARANÁ", 7, {4104808}, 1},
        {"GOIÂNIA E ANÁPOLIS", 8, {5208707, 5201108}, 3},
        {"RIO VERDE", 8, {5218805}, 1},
        {"TRIÂNGULO", 9, {3170206, 3170107}, 2},
    };
    return list;
}

// The name alone does not identify a cut: PALETA and FILÉ MIGNON are listed once as beef and once
// as pork, at different prices. Use name and kind together as the key.
const std::vector<Cut>& cuts()
{
    // The kind is an adjective that agrees with the gender of the cut's name, so beef is either
    // BOVINA or BOVINO and pork either SUÍNA or SUÍNO. A test for one animal has to accept both
    // forms.
    static const std::vector<Cut> list{
        {"PICANHA", "BOVINA", 79.9},      {"ALCATRA", "BOVINA", 44.9},
        {"MAMINHA", "BOVINA", 42.9},      {"FRALDINHA", "BOVINA", 39.9},
        {"CONTRAFILÉ", "BOVINO", 46.9},   {"FILÉ MIGNON", "BOVINO", 84.9},
        {"CUPIM", "BOVINO", 36.9},        {"COSTELA", "BOVINA", 24.9},
        {"ACÉM", "BOVINO", 27.9},         {"PALETA", "BOVINA", 29.9},
        {"MÚSCULO", "BOVINO", 28.9},      {"PATINHO", "BOVINO", 36.9},
        {"COXÃO MOLE", "BOVINO", 38.9},   {"COXÃO DURO", "BOVINO", 34.9},
        {"LAGARTO", "BOVINO", 37.9},      {"PEITO", "BOVINO", 26.9},
        {"CAPA DE FILÉ", "BOVINA", 33.9}, {"MIOLO DA ALCATRA", "BOVINO", 49.9},
        {"BANANINHA", "BOVINA", 32.9},    {"PONTA DE AGULHA", "BOVINA", 22.9},
        {"CHÃ DE FORA", "BOVINA", 33.9},  {"ABA DE FILÉ", "BOVINA", 31.9},
        {"FÍGADO", "BOVINO", 14.9},       {"RABADA", "BOVINA", 25.9},
        {"LÍNGUA", "BOVINA", 27.9},       {"CORAÇÃO", "BOVINO", 16.9},
        {"BUCHO", "BOVINO", 15.9},        {"MOCOTÓ", "BOVINO", 12.9},
        {"CARNE MOÍDA", "BOVINA", 29.9},  {"COSTELA JANELA", "BOVINA", 23.9},
        {"FLAT IRON", "BOVINO", 45.9},    {"DENVER STEAK", "BOVINO", 52.9},
        {"SHORT RIB", "BOVINO", 39.9},    {"T-BONE", "BOVINO", 58.9},
        {"PRIME RIB", "BOVINO", 64.9},    {"OSSOBUCO", "BOVINO", 27.9},
        {"LOMBO", "SUÍNO", 24.9},         {"PERNIL", "SUÍNO", 18.9},
        {"COSTELINHA", "SUÍNA", 22.9},    {"PANCETA", "SUÍNA", 21.9},
        {"BISTECA", "SUÍNA", 17.9},       {"COPA LOMBO", "SUÍNA", 23.9},
        {"PALETA", "SUÍNA", 16.9},        {"TOUCINHO", "SUÍNO", 12.9},
        {"FILÉ MIGNON", "SUÍNO", 29.9},   {"LINGUIÇA TOSCANA", "SUÍNA", 19.9},
        {"ORELHA", "SUÍNA", 9.9},         {"PÉ", "SUÍNO", 8.9},
    };
    return list;
}

const std::vector<const char*>& truckModels()
{
    static const std::vector<const char*> list{
        "Caminhão Volvo FH 540 Baú Frigorífico",        "Caminhão Scania R 450 Baú Frigorífico",
        "Caminhão Mercedes Atego 2430 Baú Frigorífico", "Caminhão VW Constellation 24.280 Baú Frigorífico",
        "Caminhão Iveco Tector 240E28 Baú Frigorífico", "Caminhão Mercedes Accelo 1016 Baú Frigorífico",
        "Caminhão VW Delivery 11.180 Baú Frigorífico",  "Caminhão Ford Cargo 2429 Baú Frigorífico",
        "Caminhão DAF XF 480 Carreta Frigorífica",      "Caminhão Volvo VM 270 Baú Frigorífico"};
    return list;
}

const std::vector<const char*>& officeUsers()
{
    // The first entry is also written out as a literal in release() in Orders.cpp, as the user who
    // grants most price releases. Renaming it here alone would leave releases by a user that is
    // not in this list.
    static const std::vector<const char*> list{"QUILLORA", "MSILVA",  "JOLIVEIRA", "APEREIRA",
                                               "RCOSTA",   "FSANTOS", "LMARTINS",  "CSOUZA"};
    return list;
}

const std::vector<const char*>& manifestRemarks()
{
    static const std::vector<const char*> list{"Carga refrigerada a 0 °C",
                                               "Entregar pela manhã",
                                               "Conferir lacre na saída",
                                               "Rota com pedágio",
                                               "Motorista deve aguardar conferência do cliente",
                                               "Carga mista resfriado e congelado",
                                               "Saída após a pesagem",
                                               "Descarregar na doca 2 do cliente"};
    return list;
}

const std::vector<const char*>& orderRemarks()
{
    // makeOrder() draws from this list for about one order in five and stores an empty text for
    // the rest, so no empty entry is needed here.
    static const std::vector<const char*> list{
        "Entregar pela doca 2",         "Cliente recebe até as 11h",       "Pedido de reposição",
        "Ligar antes de entregar",      "Conferir temperatura na entrega", "Pagamento na entrega",
        "Não aceita produto congelado", "Entregar no depósito dos fundos"};
    return list;
}

namespace {

// The word lists from here on are namespace-scope vectors, filled during program start-up and not
// on first use. The functions that draw from them must therefore not be called from the
// initializer of a global in another source file, which could run before the lists exist.
const std::vector<const char*> kFirst{
    "JOSÉ",   "JOÃO",    "ANTÔNIO",   "FRANCISCO", "CARLOS",  "PAULO",   "PEDRO",   "LUCAS",    "LUIZ",     "MARCOS",
    "LUÍS",   "GABRIEL", "RAFAEL",    "DANIEL",    "MARCELO", "BRUNO",   "EDUARDO", "FELIPE",   "RAIMUNDO", "RODRIGO",
    "MARIA",  "ANA",     "FRANCISCA", "ANTÔNIA",   "ADRIANA", "JULIANA", "MÁRCIA",  "FERNANDA", "PATRÍCIA", "ALINE",
    "SANDRA", "CAMILA",  "AMANDA",    "BRUNA",     "JÉSSICA", "LETÍCIA", "JÚLIA",   "LUCIANA",  "VANESSA",  "MARIANA",
    "EDSON",  "VALDIR",  "SEBASTIÃO", "CLÁUDIO",   "ROBERTO", "SÉRGIO",  "WAGNER",  "REINALDO", "GILBERTO", "ANDERSON"};
const std::vector<const char*> kLast{
    "SILVA",     "SANTOS",    "OLIVEIRA", "SOUZA",    "RODRIGUES", "FERREIRA", "ALVES",      "PEREIRA",
    "LIMA",      "GOMES",     "COSTA",    "RIBEIRO",  "MARTINS",   "CARVALHO", "ALMEIDA",    "LOPES",
    "SOARES",    "FERNANDES", "VIEIRA",   "BARBOSA",  "ROCHA",     "DIAS",     "NASCIMENTO", "ANDRADE",
    "MOREIRA",   "NUNES",     "MARQUES",  "MACHADO",  "MENDES",    "FREITAS",  "CARDOSO",    "RAMOS",
    "GONÇALVES", "SANTANA",   "TEIXEIRA", "FIGUEIRA", "CAMPOS",    "MORAES",   "PINTO",      "BATISTA"};
// Repeated entries act as weights: SUPERMERCADO fills 3 of the 19 places, so an even draw gives it
// about 16% of the time. Removing the duplicates would flatten the mix.
const std::vector<const char*> kBusiness{"SUPERMERCADO",
                                         "SUPERMERCADO",
                                         "SUPERMERCADO",
                                         "AÇOUGUE",
                                         "AÇOUGUE",
                                         "CASA DE CARNES",
                                         "MERCEARIA",
                                         "CHURRASCARIA",
                                         "RESTAURANTE",
                                         "MERCADO",
                                         "MERCADO",
                                         "EMPÓRIO",
                                         "HOTEL",
                                         "ATACADISTA",
                                         "DISTRIBUIDORA DE ALIMENTOS",
                                         "COMERCIAL DE ALIMENTOS",
                                         "PADARIA E CONVENIÊNCIA",
                                         "BOUTIQUE DE CARNES",
                                         "FRIGORÍFICO"};
// These words serve both as the middle of the legal name and as the whole trade name. There are 40
// of them, so a larger set of customers is bound to share trade names.
const std::vector<const char*> kCore{
    "BOM PREÇO",  "SÃO JORGE",     "BOI GORDO",   "SANTA RITA",   "NOVA ERA",
    "PANTANAL",   "ESTRELA",       "IPÊ",         "PRIMAVERA",    "BOM JESUS",
    "CENTRAL",    "POPULAR",       "REAL",        "PROGRESSO",    "ALIANÇA",
    "PARAÍSO",    "SÃO FRANCISCO", "GUANABARA",   "TROPICAL",     "PLANALTO",
    "SANTA FÉ",   "VITÓRIA",       "TRÊS IRMÃOS", "FAMÍLIA",      "NOSSA SENHORA APARECIDA",
    "CERRADO",    "SERRA AZUL",    "RIO BRANCO",  "BANDEIRANTES", "DOIS IRMÃOS",
    "PIONEIRO",   "CAMPEÃO",       "BRASIL",      "UNIÃO",        "LÍDER",
    "OURO VERDE", "SOL NASCENTE",  "JARDIM",      "AURORA",       "ESPERANÇA"};
// Weighted by repetition as well: LTDA holds 3 of the 7 places.
const std::vector<const char*> kSuffix{"LTDA", "LTDA", "LTDA", "ME", "EIRELI", "S.A.", "LTDA - EPP"};
const std::vector<const char*> kStreets{"Rua 14 de Julho",
                                        "Av. Afonso Pena",
                                        "Rua Bahia",
                                        "Av. Brasil",
                                        "Rua Dom Aquino",
                                        "Rua Marechal Rondon",
                                        "Av. Mato Grosso",
                                        "Rua Barão do Rio Branco",
                                        "Rua Ceará",
                                        "Av. Duque de Caxias",
                                        "Rua Pedro Celestino",
                                        "Av. Eduardo Elias Zahran",
                                        "Rua Sete de Setembro",
                                        "Av. Presidente Vargas",
                                        "Rua XV de Novembro",
                                        "Rua Marcelino Pires",
                                        "Av. Getúlio Vargas",
                                        "Rua Tiradentes",
                                        "Av. Paulista",
                                        "Rua da Mooca",
                                        "Av. Rio Branco",
                                        "Rua São Paulo",
                                        "Av. Goiás",
                                        "Rua das Flores",
                                        "Av. Independência",
                                        "Rua José Bonifácio",
                                        "Av. Ipiranga",
                                        "Rua Santos Dumont",
                                        "Av. Bandeirantes",
                                        "Rua Joaquim Nabuco"};
const std::vector<const char*> kDistricts{"Centro",        "Jardim América", "Vila Nova",         "Jardim dos Estados",
                                          "Amambaí",       "Monte Castelo",  "Vila Planalto",     "Jardim Paulista",
                                          "São Francisco", "Santo Antônio",  "Vila Santa Luzia",  "Jardim Itália",
                                          "Bela Vista",    "Cidade Jardim",  "Parque Industrial", "Vila Progresso",
                                          "Coophavila",    "Tiradentes",     "Nova Lima",         "Aero Rancho"};
const std::vector<const char*> kCarrierCore{
    "RÁPIDO PANTANAL",   "SERRA AZUL", "TRANSFRIO",  "RODOFRIO",        "EXPRESSO GUAICURUS",
    "FRIOTRANS",         "POLAR",      "TRANSLOG",   "ROTA SUL",        "CARGO FRIO",
    "EXPRESSO CERRADO",  "TRANSMIRA",  "FRIGOLOG",   "TRANS BOIADEIRO", "RODOVIÁRIO CAMPO GRANDE",
    "EXPRESSO MARACAJU", "GELOTRANS",  "FRIO NORTE", "TRANSPORTES IPÊ", "VELOZ"};

// Gives one area code for a whole state, whatever the city. The result points to a string literal,
// so it needs no freeing and stays valid.
const char* kAreaCode(const char* uf)
{
    // Copied into a std::string so that == compares the text; on two const char* it would compare
    // addresses. The pointer must not be null.
    const std::string u(uf);
    if (u == "MS")
        return "67";
    if (u == "SP")
        return "11";
    if (u == "MT")
        return "65";
    if (u == "PR")
        return "43";
    if (u == "GO")
        return "62";
    // Reached for MG, the one state in cities() without a branch of its own, and for any unknown
    // state.
    return "34";
}

// Modulo 11 check digit shared by CNPJ and CPF: each digit is multiplied by the weight at the same
// position and the sum is reduced modulo 11. For the CNPJ digits 112223330001 the sum is 102, the
// remainder 3 and the digit 8.
int checkDigit(const std::vector<int>& d, const std::vector<int>& weights)
{
    int sum = 0;
    // The bound comes from d alone, so weights must have at least as many entries as d, or the
    // loop reads past its end.
    for (size_t i = 0; i < d.size(); ++i)
        sum += d[i] * weights[i];
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0. The
    // others give 9 down to 1.
    return r < 2 ? 0 : 11 - r;
}

} // namespace

// One first name and one surname, with a second surname in about 60% of cases. The surnames are
// drawn independently, so the same one can come up twice.
std::string personName(Random& r)
{
    // The first operand has to be a std::string, because two const char* cannot be joined with +.
    std::string s = std::string(r.pick(kFirst)) + " " + r.pick(kLast);
    if (r.chance(0.6))
        s += std::string(" ") + r.pick(kLast);
    return s;
}

// Returns the legal name and, through tradeName, the short name taken from the same draw, so that
// the two match. "AÇOUGUE BOI GORDO SILVA LTDA" comes with the trade name "BOI GORDO". Pass null
// when the trade name is not wanted; otherwise its old content is replaced.
std::string businessName(Random& r, std::string* tradeName)
{
    const std::string core = r.pick(kCore);
    std::string name = std::string(r.pick(kBusiness)) + " " + core;
    if (r.chance(0.3))
        name += std::string(" ") + r.pick(kLast);
    if (tradeName)
        *tradeName = core;
    return name + " " + r.pick(kSuffix);
}

// Two prefixes and 20 cores allow 40 different names at most, so a caller that needs distinct
// carriers has to check for repeats itself.
std::string carrierName(Random& r)
{
    return std::string(r.chance(0.5) ? "TRANSPORTES " : "TRANSPORTADORA ") + r.pick(kCarrierCore) + " LTDA";
}

// Neither street() nor district() takes a city, so any street or district can turn up in any city.
// No house number is included.
std::string street(Random& r) { return r.pick(kStreets); }

std::string district(Random& r) { return r.pick(kDistricts); }

// Returns text and not a number, so leading zeros survive and the length is exactly n. Zero or a
// negative n gives an empty string. Orders.cpp also uses it for container, seal-like and other
// numbered codes.
std::string digits(Random& r, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char('0' + r.below(10));
    return s;
}

// Builds a CNPJ from eight random root digits, four branch digits and two check digits. The root
// is drawn afresh on each call, so two calls with branches 1 and 2 do not yield two branches of
// the same company.
std::string cnpj(Random& r, int branch)
{
    std::vector<int> d;
    for (int i = 0; i < 8; ++i)
        d.push_back(r.below(10));
    // Splits the branch into four digits with leading zeros: 1 becomes 0, 0, 0, 1 and 12 becomes
    // 0, 0, 1, 2. Only the last four digits of a larger number are kept, and a negative one would
    // break the format.
    for (int i : {branch / 1000 % 10, branch / 100 % 10, branch / 10 % 10, branch % 10})
        d.push_back(i);
    d.push_back(checkDigit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    // Must come after the first check digit has been appended, since that digit is part of this
    // sum: 13 digits against 13 weights. For 112223330001 followed by 8 the sum is 120, the
    // remainder 10 and the digit 1, which prints as 11.222.333/0001-81.
    d.push_back(checkDigit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    char buf[24];
    // Each %d prints one character because every element lies between 0 and 9. The text is
    // therefore 18 characters plus the terminator, within the 24 of the buffer.
    std::snprintf(buf, sizeof buf, "%d%d.%d%d%d.%d%d%d/%d%d%d%d-%d%d", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7],
                  d[8], d[9], d[10], d[11], d[12], d[13]);
    return buf;
}

// Works like cnpj() but with nine random digits, and with weights that start at 10 for the first
// check digit and at 11 for the second, which again covers the first.
std::string cpf(Random& r)
{
    std::vector<int> d;
    for (int i = 0; i < 9; ++i)
        d.push_back(r.below(10));
    d.push_back(checkDigit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.push_back(checkDigit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // Needs 15 bytes: 11 digits, three separators and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d%d%d.%d%d%d.%d%d%d-%d%d", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8],
                  d[9], d[10]);
    return buf;
}

// Nine random digits in one layout for all states, like 28.123.456-7. Unlike in cnpj() and cpf(),
// the last digit is random too and not computed from the others.
std::string stateRegistration(Random& r)
{
    return digits(r, 2) + "." + digits(r, 3) + "." + digits(r, 3) + "-" + digits(r, 1);
}

std::string plate(Random& r)
{
    // The Mercosul format: three letters, a digit, a letter, two digits.
    std::string s;
    for (int i = 0; i < 3; ++i)
        s += char('A' + r.below(26));
    s += char('0' + r.below(10));
    // Drawn from ten letters only, A to J, unlike the three leading ones, which use the whole
    // alphabet.
    s += char('A' + r.below(10));
    s += digits(r, 2);
    return s;
}

// Half the numbers are mobile, with nine digits starting with 9, and half are landlines, with
// eight starting with 3. For MS that gives the shapes (67) 9dddd-dddd and (67) 3ddd-dddd.
std::string phone(Random& r, const char* uf)
{
    return std::string("(") + kAreaCode(uf) + ") " + (r.chance(0.5) ? "9" + digits(r, 4) : "3" + digits(r, 3)) + "-"
           + digits(r, 4);
}

// Adds the last three digits of the IBGE code to a base for the state: Campo Grande, 5002704 in
// MS, gives 79000 + 704 and so 79704-000. The same city always gets the same code, without any
// random draw.
std::string postcode(const City& city)
{
    // This local table hides the list of first names that has the same name at namespace scope.
    static const std::pair<const char*, int> kFirst[] = {{"MS", 79000}, {"SP", 11000}, {"MT", 78000},
                                                         {"PR", 80000}, {"GO", 74000}, {"MG", 38000}};
    // Kept when the state is not in the table.
    int first = 70000;
    // There is no early exit, which is harmless because each state appears once and at most one
    // row can match.
    for (const auto& [uf, base] : kFirst)
        if (std::string(uf) == city.uf)
            first = base;
    // The remainder stays below 1000, so a city never runs into the range of the next base, such
    // as MT at 78000 and MS at 79000. The bases have five digits, so no zero padding is needed.
    const std::string five = std::to_string(first + city.ibge % 1000);
    return five + "-000";
}

} // namespace suitedb::generator
