// Records: presence flags, setters that hand back what they replace, ownership and the order in
// which a record frees what it owns.
#include "Sample.h"

#include "platform/soap/SoapError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace soaptest;
using platform::soap::TXSDateTime;
using platform::soap::TXSDecimal;

namespace {

// Names stay here in destruction order until a test clears the list, and the tests share it. A
// test therefore clears it before the step it measures: "second", freed when the replacement
// test's record dies, would otherwise spoil a later exact comparison.
std::vector<std::string> g_freed;

// A driver that notes when it is freed.
class TrackedDriver : public Motorista2 {
public:
    explicit TrackedDriver(std::string name) : m_name(std::move(name)) {}
    // The override compiles only while the base destructor is virtual, which is also what lets a
    // delete through a Motorista2 pointer reach this line.
    ~TrackedDriver() override { g_freed.push_back(m_name); }

private:
    std::string m_name;
};

} // namespace

// Presence follows the setter call and not the value. Before any call a getter still answers, with
// nullptr for the decimal and Aberta for the enum.
TEST(SoapRecord, NewRecordHasNoPresentMemberAndSettersNeverCheckTheValue)
{
    Carga2 c;
    EXPECT_FALSE(c.Descricao_Specified());
    EXPECT_FALSE(c.Peso_Specified());
    EXPECT_FALSE(c.Motoristas_Specified());
    EXPECT_EQ(c.Peso(), nullptr);
    EXPECT_EQ(c.Situacao(), SituacaoCarga::Aberta);

    // Null, empty and false are chosen on purpose: a flag worked out from the value would leave
    // these members absent.
    c.SetDescricao(QString());
    c.SetPeso(nullptr);
    c.SetMotoristas(ArrayOfMotorista());
    c.SetAtiva(false);
    EXPECT_TRUE(c.Descricao_Specified());
    EXPECT_TRUE(c.Peso_Specified());
    EXPECT_TRUE(c.Motoristas_Specified());
    EXPECT_TRUE(c.Ativa_Specified());
}

TEST(SoapRecord, ReplacingAnOwnedMemberHandsTheOldObjectBack)
{
    Carga2 c;
    auto first = std::make_unique<TrackedDriver>("first");
    // The move below empties the smart pointer, so the address is kept here to prove that the very
    // same object comes back.
    TrackedDriver* firstRaw = first.get();
    EXPECT_EQ(c.SetMotorista(std::move(first)), nullptr);
    // Ownership of the old object passes to the caller, which decides when it dies; ignoring the
    // result would free it at once.
    std::unique_ptr<Motorista2> back = c.SetMotorista(std::make_unique<TrackedDriver>("second"));
    EXPECT_EQ(back.get(), firstRaw);

    auto oldDecimal = c.SetValor(std::make_unique<TXSDecimal>(QStringLiteral("1.5")));
    EXPECT_EQ(oldDecimal, nullptr);
    oldDecimal = c.SetValor(std::make_unique<TXSDecimal>(QStringLiteral("2.5")));
    ASSERT_NE(oldDecimal, nullptr);
    EXPECT_EQ(oldDecimal->text(), QStringLiteral("1.5"));

    // Cleared right before the reset so that only this one is measured. "second" still belongs to
    // the record and is logged after the comparison, when the record goes out of scope.
    g_freed.clear();
    back.reset();
    EXPECT_EQ(g_freed, std::vector<std::string>{"first"});
}

TEST(SoapRecord, DestructionFreesArrayItemsFirstThenObjectsEachOnce)
{
    g_freed.clear();
    {
        Carga2 c;
        // Set before the array yet freed after its items, so the expected order is not that of the
        // set calls.
        c.SetMotorista(std::make_unique<TrackedDriver>("member"));
        ArrayOfMotorista drivers;
        drivers.append(std::make_unique<TrackedDriver>("item1"));
        // The append made one slot and this makes three, 0 to 2. Slot 2 is filled next and slot 1
        // stays empty, so three slots give two log entries.
        drivers.resize(3); // an empty slot is passed over
        drivers.set(2, std::make_unique<TrackedDriver>("item3"));
        c.SetMotoristas(std::move(drivers));
        // The record now owns the array and its items; the moved-from array holds nothing.
        EXPECT_TRUE(drivers.empty());
        EXPECT_EQ(c.Motoristas().size(), 3u);
    }
    EXPECT_EQ(g_freed, (std::vector<std::string>{"item1", "item3", "member"}));
}

TEST(SoapRecord, ElementRecordHasItsRecordsMembersAndFieldMembersNoFlag)
{
    Carga element;
    EXPECT_TRUE(element.recordInfo().element);
    // The element class lists no members of its own; its info leads to the record's info through
    // recordType(), and that is where they are described.
    EXPECT_EQ(element.recordInfo().recordType(), &Carga2::s_info);
    EXPECT_TRUE(element.recordInfo().members.empty());
    element.SetNumero(7);
    EXPECT_EQ(element.Numero(), 7);

    Booking2 b;
    // These members are plain fields assigned directly, with no setter call that could mark them
    // as present.
    for (const auto& m : Booking2::s_info.members)
        EXPECT_FALSE(m.hasPresenceFlag()) << m.name;
    b.Quantidade = 3;
    EXPECT_EQ(b.Quantidade, 3);
}

TEST(SoapValues, DecimalKeepsItsTextAndRefusesWhatIsNoDecimal)
{
    // Twenty digits before the point and six after it are more than a double can hold, so equality
    // shows that the text never passes through one.
    EXPECT_EQ(TXSDecimal(QStringLiteral("12345678901234567890.000001")).text(),
              QStringLiteral("12345678901234567890.000001"));
    EXPECT_EQ(TXSDecimal::fromDouble(1234.5, 2).text(), QStringLiteral("1234.50"));
    for (const char* bad : {"1,5", "", "1e5", "abc", "1.2.3"})
        EXPECT_THROW(TXSDecimal(QString::fromLatin1(bad)), platform::soap::SoapError) << bad;
}

TEST(SoapValues, DateTimeKeepsItsTextAndTimeZone)
{
    // 23:30 at three hours behind UTC is 02:30 UTC on the next day, which is 1 March because 2024
    // is a leap year.
    const TXSDateTime local(QStringLiteral("2024-02-29T23:30:00-03:00"));
    EXPECT_EQ(local.text(), QStringLiteral("2024-02-29T23:30:00-03:00"));
    EXPECT_EQ(local.toDateTime().offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(local.toDateTime().toUTC(), QDateTime(QDate(2024, 3, 1), QTime(2, 30), Qt::UTC));

    // Milliseconds are written with three digits: 60 becomes .060, and none becomes .000 in the
    // case below. UTC ends in Z, while an offset of -10800 seconds becomes -03:00.
    const TXSDateTime utc = TXSDateTime::fromDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 60), Qt::UTC));
    EXPECT_EQ(utc.text(), QStringLiteral("2024-01-02T03:04:05.060Z"));
    const TXSDateTime offset =
        TXSDateTime::fromDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, -10800));
    EXPECT_EQ(offset.text(), QStringLiteral("2024-01-02T03:04:05.000-03:00"));

    // The last text has the right shape but names a day that does not exist, so the check covers
    // the calendar as well as the pattern.
    for (const char* bad : {"2024-13-01T00:00:00", "2024-01-01", "yesterday", "2024-02-30T00:00:00Z"})
        EXPECT_THROW(TXSDateTime(QString::fromLatin1(bad)), platform::soap::SoapError) << bad;
}
