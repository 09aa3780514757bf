#pragma once
// Plausible Brazilian texts for the generated rows: people, businesses, streets, cities, meat cuts, and
// documents and plates in their usual formats (CNPJ and CPF with valid check digits). The names of people,
// businesses, carriers, sales regions and delivery sectors are in upper case, as the suite stores them.
#include "suitedb/generator/Random.h"

#include <string>
#include <vector>

namespace suitedb::generator {

struct City {
    int ibge;
    const char* name;
    const char* uf;
};

// Delivery sectors: a route through one part of a big city or through a few small ones.
struct SectorPlan {
    const char* name;
    int region;              // index into regions()
    std::vector<int> cities; // ibge codes, in delivery order
    int weight;              // share of the customers
};

struct Cut {
    const char* name;
    const char* kind; // "BOVINA", "SUINA", "MIUDOS"
    double pricePerKg;
};

const std::vector<City>& cities();
const std::vector<const char*>& regions();
const std::vector<SectorPlan>& sectorPlans();
const std::vector<Cut>& cuts();
const std::vector<const char*>& truckModels();
const std::vector<const char*>& officeUsers();
const std::vector<const char*>& manifestRemarks();
const std::vector<const char*>& orderRemarks();

std::string personName(Random& r);
std::string businessName(Random& r, std::string* tradeName);
std::string carrierName(Random& r);
std::string street(Random& r);
std::string district(Random& r);
std::string cnpj(Random& r, int branch = 1);
std::string cpf(Random& r);
std::string stateRegistration(Random& r);
std::string plate(Random& r);
std::string phone(Random& r, const char* uf);
std::string digits(Random& r, int n);
// The post code of a city's centre ("79704-000"), in its state's range.
std::string postcode(const City& city);

} // namespace suitedb::generator
