#include "frame/InconsistencyList.h"

#include "frame/Globals.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

namespace frame {

namespace {

const char* const kCount = R"(select count(*) QTDE from torva_fis.inconsistencia_contabilizacao)";

// Until the list screen exists: tells the user how many inconsistencies the posting left.
class PlaceholderList : public InconsistencyList {
public:
    bool reopen() override
    {
        platform::data::Query q(&Data_Base());
        q.setSqlText(QString::fromLatin1(kCount));
        q.open();
        // The count query has one row even for an empty table, so the value decides, not the
        // presence of a row: 0 gives false, 3 gives true.
        count_ = q.fieldByName(QStringLiteral("QTDE"))->asInteger();
        return count_ > 0;
    }
    void showModal() override
    {
        platform::ui::messageBox(
            QStringLiteral("A contabilização encontrou %1 inconsistência(s); a lista de inconsistências contábeis "
                           "ainda não está disponível nesta versão do módulo.")
                .arg(count_),
            platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
    }

private:
    qint64 count_ = 0;
};

InconsistencyListFactory& installed()
{
    // Built on first use, so a factory can be installed even during static initialisation.
    static InconsistencyListFactory factory;
    return factory;
}

} // namespace

void setInconsistencyListFactory(InconsistencyListFactory factory)
{
    installed() = std::move(factory);
}

std::unique_ptr<InconsistencyList> createInconsistencyList()
{
    if (installed())
        return installed()();
    return std::make_unique<PlaceholderList>();
}

} // namespace frame
