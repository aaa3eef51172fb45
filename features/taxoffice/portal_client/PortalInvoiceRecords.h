#pragma once

#include "features/taxoffice/portal_client/PortalRecord.h"

// The gateway's records of the incoming e-archive invoices: a page of the list the company is
// the buyer of.
namespace brantel::portal {

struct IncomingInvoicePageDetailDto
{
    static constexpr const char *portalName = "IncomingInvoicePageDetailDto";
    std::optional<qint64> pageNo;
    std::optional<qint64> pageSize;
    std::optional<qint64> total;
    std::optional<qint64> totalPage;

    static auto portalFields()
    {
        using P = IncomingInvoicePageDetailDto;
        return std::tuple {field("pageNo", &P::pageNo), field("pageSize", &P::pageSize),
                           field("total", &P::total), field("totalPage", &P::totalPage)};
    }
    bool operator==(const IncomingInvoicePageDetailDto &other) const
    {
        return portalEqual(*this, other);
    }
};

// One e-archive invoice a seller issued to the company. Dates are "dd/MM/yyyy"; the payable
// amount is in the Turkish number form ("." thousands, "," decimals).
struct IncomingInvoiceDto
{
    using Self = IncomingInvoiceDto;
    static constexpr const char *portalName = "IncomingInvoiceDto";
    std::optional<QString> duzenlenmeTarihi;
    std::optional<QString> faturaNo;
    std::optional<QString> gonderimSekli;
    std::optional<QString> iptalItirazDurumu;
    std::optional<QString> iptalItirazTarihi;
    std::optional<QString> mukellefTckn;
    std::optional<QString> mukellefVkn;
    std::optional<QString> odenecekTutar;
    std::optional<QString> paraBirimi;
    std::optional<QString> tcknVkn;
    std::optional<QString> tesisatNumarasi;
    std::optional<double> toplamTutar;
    std::optional<QString> unvan;
    std::optional<double> vergilerTutari;

    static auto portalFields()
    {
        return std::tuple {field("duzenlenmeTarihi", &Self::duzenlenmeTarihi),
                           field("faturaNo", &Self::faturaNo),
                           field("gonderimSekli", &Self::gonderimSekli),
                           field("iptalItirazDurumu", &Self::iptalItirazDurumu),
                           field("iptalItirazTarihi", &Self::iptalItirazTarihi),
                           field("mukellefTckn", &Self::mukellefTckn),
                           field("mukellefVkn", &Self::mukellefVkn),
                           field("odenecekTutar", &Self::odenecekTutar),
                           field("paraBirimi", &Self::paraBirimi),
                           field("tcknVkn", &Self::tcknVkn),
                           field("tesisatNumarasi", &Self::tesisatNumarasi),
                           field("toplamTutar", &Self::toplamTutar),
                           field("unvan", &Self::unvan),
                           field("vergilerTutari", &Self::vergilerTutari)};
    }
    bool operator==(const Self &other) const { return portalEqual(*this, other); }
};

struct IncomingInvoiceResponseDto
{
    static constexpr const char *portalName = "IncomingInvoiceResponseDto";
    std::optional<std::vector<boost::json::value>> messages;
    std::optional<IncomingInvoicePageDetailDto> pageDetail;
    std::optional<std::vector<IncomingInvoiceDto>> resultListDenormalized;

    static auto portalFields()
    {
        using R = IncomingInvoiceResponseDto;
        return std::tuple {field("messages", &R::messages), field("pageDetail", &R::pageDetail),
                           field("resultListDenormalized", &R::resultListDenormalized)};
    }
    bool operator==(const IncomingInvoiceResponseDto &other) const
    {
        return portalEqual(*this, other);
    }
};

// The gateway's refusal that means the window holds no invoices: not a failure.
inline const QString noIncomingInvoicesText = QStringLiteral("e-Arşiv Faturanız bulunmamaktadır.");

} // namespace brantel::portal
