/*
 * Holds three replaceable functions through which the manifest register reaches other screens,
 * with a fallback for each one not installed. The set functions store a function in a static, and
 * the matching create or open function reads it at each call, so an installation takes effect from
 * the next call on.
 */
#include "manifests/RomaneioGanchos.h"

#include "platform/ui/Dialogs.h"

namespace manifests {

namespace {

void naoDisponivel(const QString& oque)
{
    platform::ui::messageBox(oque + QStringLiteral(" ainda não está disponível nesta versão do módulo."),
                             platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
}

// A function-local static is built on first use, so a function can be installed from another
// unit's static initializer whatever the initialization order.
CriaDetalheRomaneio& criaDetalhe()
{
    static CriaDetalheRomaneio cria;
    return cria;
}

CriaConsultaSefazExpedicao& criaConsulta()
{
    static CriaConsultaSefazExpedicao cria;
    return cria;
}

AbreArquivoExpedicao& abreArquivo()
{
    static AbreArquivoExpedicao abre;
    return abre;
}

class SemConsulta : public ConsultaSefazExpedicao {
public:
    void consulta(double) override {}
    bool validarPedidosSemConsulta() override { return true; }
};

} // namespace

void setCriaDetalheRomaneio(CriaDetalheRomaneio cria) { criaDetalhe() = std::move(cria); }

DetalheRomaneio criaDetalheRomaneio(TF_Romaneio& cadastro)
{
    DetalheRomaneio d = criaDetalhe() ? criaDetalhe()(cadastro) : DetalheRomaneio{};
    // Members are filled in one by one, so a detail that sets only some of them can still be
    // called through all five without an empty-function exception.
    if (!d.abre)
        d.abre = [](const AberturaDetalhe&) { naoDisponivel(QStringLiteral("O detalhe do romaneio")); };
    if (!d.exibePedidoCTe)
        d.exibePedidoCTe = [] { return false; };
    if (!d.focaLacre)
        d.focaLacre = [] {};
    if (!d.focaPedidoCTe)
        d.focaPedidoCTe = [] {};
    if (!d.legendaLiberacao)
        d.legendaLiberacao = [] { return QStringLiteral("Liberar para o Faturamento"); };
    return d;
}

void setConsultaSefazExpedicao(CriaConsultaSefazExpedicao cria) { criaConsulta() = std::move(cria); }

std::unique_ptr<ConsultaSefazExpedicao> criaConsultaSefazExpedicao(QWidget* owner)
{
    // A factory that returns null falls through to SemConsulta, so the caller gets an object
    // either way.
    if (criaConsulta())
        if (auto consulta = criaConsulta()(owner))
            return consulta;
    return std::make_unique<SemConsulta>();
}

void setAbreArquivoExpedicao(AbreArquivoExpedicao abre) { abreArquivo() = std::move(abre); }

void abreArquivoExpedicao(TF_Romaneio& cadastro)
{
    if (abreArquivo())
        abreArquivo()(cadastro);
    else
        naoDisponivel(QStringLiteral("O arquivo de expedição"));
}

} // namespace manifests
