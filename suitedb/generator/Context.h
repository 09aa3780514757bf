#pragma once
// What the parts of the generator share: the connection, the random stream, the prepared inserts, the
// master data already written (as the day loop needs it) and the next key of every generated table.
#include "suitedb/generator/Calendar.h"
#include "suitedb/generator/Random.h"
#include "suitedb/generator/Statement.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct sqlite3;

namespace suitedb::generator {

using Id = std::int64_t;

struct Customer {
    Id id = 0;
    Id entity = 0;
    int city = 0; // ibge code
    Id sector = 0;
    Id region = 0;
    Id rep = 0;
    Id team = 0;            // the sales team of its region's agents
    int especie = 2;        // 1 cash, 2 bank slip, 3 in-house collection
    Id condition = 1;       // payment condition: 2 cash, 1 (28 days) or 3 (28/42 days), all of situation 1
    std::vector<Id> places; // other delivery places
    bool badPayer = false;
    double orderLimitMargin = 0; // how far its limit per order lies above the largest order of the history
};

struct Product {
    Id id = 0;
    bool byWeight = false;  // sold by the kilo ('P'); else by the piece ('U')
    int pieces = 1;         // pieces per box (1 for a piece or a kilo)
    double pieceWeight = 1; // kg of one piece
    double pricePerKg = 0;
    double tablePrice = 0; // of one sale unit (a kilo or a piece) in the companies' tables
};

struct Vehicle {
    Id id = 0;
    std::string plate;
    std::string uf;
    Id driver = 0;
    Id helper = 0;
    bool trailer = false;
    double tare = 0;
    std::int64_t km = 0;
};

struct Carrier {
    Id id = 0;
    Id entity = 0;
    std::string plate;
    bool monitoring = false;
    Id driver = 0;
};

struct Sector {
    Id id = 0;
    Id region = 0;
    int weight = 1;
    bool southEast = false;     // served by the distributor (company 2) too
    std::vector<int> customers; // indexes into Master::customers
};

struct Master {
    std::vector<Customer> customers;
    std::vector<Sector> sectors;
    std::vector<Product> products;
    std::vector<Vehicle> vehicles;
    std::vector<Carrier> carriers;
    std::vector<Id> producers;     // entities of cattle farmers
    std::vector<Id> producerFarms; // their rural properties, same order
    std::vector<Id> companyEntity; // [company]
    std::vector<Id> agents;        // the sales representatives
    std::vector<Id> teamOfRegion;  // [region - 11]: the sales team of its agents
    Id priceTable[3] = {0, 1, 5};  // [company]: the table every generated order is priced by
};

// A re-delivery waiting for a trip: the order came back to the company under a return bulletin.
struct PendingRedelivery {
    Id order = 0;
    Id manifest = 0;
    Id bulletin = 0;
    int company = 0;
    double readyDay = 0;
};

struct Keys {
    Id manifest = 100000, order = 1000000, item = 10000000, invoice = 1000000, receivable = 1000000;
    Id weighing = 100000, delivery = 100000, bulletin = 100000, lot = 10000000, freight = 100000;
    Id safetrace = 100000, certificate = 10000, container = 100000, removal = 100000, cheque = 10000;
    Id blockHistory = 10000;
    Id priceItem = 100000, release = 100000, creditRequest = 100000;
    Id orderNumber[3] = {0, 200000, 500000};
    Id invoiceNumber[3] = {0, 300000, 60000};
    Id freightNumber[3] = {0, 20000, 5000};
};

struct Tables {
    explicit Tables(sqlite3* db);
    Statement entidade, cidadeTorva, cidadeFin, cep, regiao, setorVenda, representante, regiaoRepresentante,
        equipeVenda, equipeMembro, equipeUsuario, especieRepres, setorEntrega, setorCidade, feriado, cliente,
        localEntrega, material, produto, transportadora, funcionario, equipamento, parametroEquipamento, propriedade,
        motivoDevolucao, cheque, movimentoCheque, bloqueio, ctePedido;
    // what an order reads of its customer and agent: prices, tables, lines, payment species, credit, limit per order
    Statement itemPreco, tabelaRepresentante, linhaRepresentante, categoriaRepresentante, categoriaCliente,
        clienteRepresentante, clienteTabela, especieCliente, credito, limitePedido;
    Statement liberacao, solicitacao; // price releases and credit-limit requests
    Statement romaneio, pedido, item, lote, nota, titulo, relacionamento, pesagem, controle, boletim, safetrace,
        certificado, container, remocao, frete;
    Statement redelivery; // an order taken out again on a later manifest
    std::vector<const Statement*> all() const;
};

struct Context {
    Context(sqlite3* db, std::uint64_t seed, double today) : db(db), seed(seed), rnd(seed), today(today), t(db) {}
    sqlite3* db;
    std::uint64_t seed;
    Random rnd;
    double today; // days since 1899-12-30, midnight of the server's today
    Tables t;
    Master m;
    Keys k;
    std::deque<PendingRedelivery> redeliveries;
    bool creditRefused = false; // a credit-limit request was refused already
};

inline double at(double day, int hour, int minute = 0) { return day + (hour * 60 + minute) / 1440.0; }
inline double money(double v) { return double(std::int64_t(v * 100 + (v < 0 ? -0.5 : 0.5))) / 100; }
inline double kilos(double v) { return double(std::int64_t(v * 1000 + 0.5)) / 1000; }

void makeMasterData(Context& c);
// The commercial registers an order reads: the price tables' products, each agent's tables and order
// categories, each customer's agent, table, payment species and credit figures.
void makeCommercialData(Context& c);

} // namespace suitedb::generator
