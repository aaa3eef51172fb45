#pragma once

#include "features/taxoffice/portal_client/PortalRecord.h"

// The gateway's records of the tax office's e-notices: the paged list, a notice's detail with
// its attachments, and the downloaded documents.
namespace brantel::portal {

struct NoticeResponsePageDetailDto
{
    static constexpr const char *portalName = "NoticeResponsePageDetailDto";
    std::optional<qint64> pageNo;
    std::optional<qint64> pageSize;
    std::optional<qint64> total;
    std::optional<qint64> totalPage;

    static auto portalFields()
    {
        using P = NoticeResponsePageDetailDto;
        return std::tuple {field("pageNo", &P::pageNo), field("pageSize", &P::pageSize),
                           field("total", &P::total), field("totalPage", &P::totalPage)};
    }
    bool operator==(const NoticeResponsePageDetailDto &other) const
    {
        return portalEqual(*this, other);
    }
};

// One notice row; read when the taxpayer's reading date is given and not empty.
struct NoticeResponseDataListDto
{
    static constexpr const char *portalName = "NoticeResponseDataListDto";
    std::optional<QString> etebBelgeTuru;
    std::optional<QString> belgeDurumu;
    std::optional<QString> okumaDurum;
    std::optional<QString> vdKodu;
    std::optional<QString> birimAdi;
    std::optional<QString> etebBelgeNo;
    std::optional<QString> dizin;
    std::optional<QString> zarfOid;
    std::optional<QString> zarfSecureId;
    std::optional<QString> vdGondermeTarihi;
    std::optional<QString> tebligTarihi;
    std::optional<QString> belgeOid;
    std::optional<QString> belgeSecureId;
    std::optional<QString> belgeTuru;
    std::optional<QString> mukellefOkumaTarihi;

    static auto portalFields()
    {
        using N = NoticeResponseDataListDto;
        return std::tuple {field("etebBelgeTuru", &N::etebBelgeTuru),
                           field("belgeDurumu", &N::belgeDurumu),
                           field("okumaDurum", &N::okumaDurum),
                           field("vdKodu", &N::vdKodu),
                           field("birimAdi", &N::birimAdi),
                           field("etebBelgeNo", &N::etebBelgeNo),
                           field("dizin", &N::dizin),
                           field("zarfOid", &N::zarfOid),
                           field("zarfSecureId", &N::zarfSecureId),
                           field("vdGondermeTarihi", &N::vdGondermeTarihi),
                           field("tebligTarihi", &N::tebligTarihi),
                           field("belgeOid", &N::belgeOid),
                           field("belgeSecureId", &N::belgeSecureId),
                           field("belgeTuru", &N::belgeTuru),
                           field("mukellefOkumaTarihi", &N::mukellefOkumaTarihi)};
    }
    bool operator==(const NoticeResponseDataListDto &other) const
    {
        return portalEqual(*this, other);
    }

    bool isRead() const { return mukellefOkumaTarihi && !mukellefOkumaTarihi->isEmpty(); }
};

struct NoticeResponseDataDto
{
    static constexpr const char *portalName = "NoticeResponseDataDto";
    std::optional<qint64> okunmusTebligatSayisi;
    std::optional<qint64> okunmamisTebligatSayisi;
    std::optional<qint64> tebligSayisi;
    std::optional<qint64> arsivlenmisTebligatSayisi;
    std::optional<qint64> totalCount;
    std::optional<std::vector<NoticeResponseDataListDto>> list;

    static auto portalFields()
    {
        using D = NoticeResponseDataDto;
        return std::tuple {field("okunmusTebligatSayisi", &D::okunmusTebligatSayisi),
                           field("okunmamisTebligatSayisi", &D::okunmamisTebligatSayisi),
                           field("tebligSayisi", &D::tebligSayisi),
                           field("arsivlenmisTebligatSayisi", &D::arsivlenmisTebligatSayisi),
                           field("totalCount", &D::totalCount),
                           field("list", &D::list)};
    }
    bool operator==(const NoticeResponseDataDto &other) const { return portalEqual(*this, other); }
};

struct NoticeResponseDto
{
    static constexpr const char *portalName = "NoticeResponseDto";
    std::optional<std::vector<boost::json::value>> messages;
    std::optional<bool> hataVarmi;
    std::optional<QString> hataStr;
    std::optional<qint64> sonucKodu;
    std::optional<QString> sonucStr;
    std::optional<NoticeResponseDataDto> data;
    std::optional<NoticeResponsePageDetailDto> pageDetail;

    static auto portalFields()
    {
        using R = NoticeResponseDto;
        return std::tuple {field("messages", &R::messages),    field("hataVarmi", &R::hataVarmi),
                           field("hataStr", &R::hataStr),      field("sonucKodu", &R::sonucKodu),
                           field("sonucStr", &R::sonucStr),    field("data", &R::data),
                           field("pageDetail", &R::pageDetail)};
    }
    bool operator==(const NoticeResponseDto &other) const { return portalEqual(*this, other); }
};

// One attachment of a notice.
struct NoticeDetailDocList
{
    static constexpr const char *portalName = "NoticeDetailDocList";
    std::optional<QString> adi;
    std::optional<QString> ekAciklama;
    std::optional<QString> ekBelgeAdi;
    std::optional<QString> ekOid;
    std::optional<QString> ekSecureId;
    std::optional<QString> oidBelge;
    std::optional<QString> uzanti;

    static auto portalFields()
    {
        using L = NoticeDetailDocList;
        return std::tuple {field("adi", &L::adi),
                           field("ekAciklama", &L::ekAciklama),
                           field("ekBelgeAdi", &L::ekBelgeAdi),
                           field("ekOid", &L::ekOid),
                           field("ekSecureId", &L::ekSecureId),
                           field("oidBelge", &L::oidBelge),
                           field("uzanti", &L::uzanti)};
    }
    bool operator==(const NoticeDetailDocList &other) const { return portalEqual(*this, other); }
};

struct NoticeDetailDocResponse
{
    static constexpr const char *portalName = "NoticeDetailDocResponse";
    std::optional<QString> buffer;

    static auto portalFields()
    {
        return std::tuple {field("buffer", &NoticeDetailDocResponse::buffer)};
    }
    bool operator==(const NoticeDetailDocResponse &other) const
    {
        return portalEqual(*this, other);
    }
};

struct NoticeDetailResponseDto
{
    static constexpr const char *portalName = "NoticeDetailResponseDto";
    std::optional<QString> belgeDurumu;
    std::optional<QString> belgeNo;
    std::optional<QString> belgeOid;
    std::optional<QString> belgeSecureOid;
    std::optional<QString> belgeTuru;
    std::optional<QString> birimAdi;
    std::optional<QString> dizin;
    std::optional<QString> dosyaAdi;
    std::optional<std::vector<NoticeDetailDocList>> ekList;
    std::optional<QString> mukellefOkumaZamani;
    std::optional<QString> orgOid;
    std::optional<NoticeDetailDocResponse> response;
    std::optional<QString> tcKimlikNo;
    std::optional<QString> tebligTarihi;
    std::optional<QString> unvan;
    std::optional<QString> vdGondermeTarihi;
    std::optional<QString> vergiNo;
    std::optional<QString> zarfAciklama;
    std::optional<QString> zarfDurumu;
    std::optional<QString> zarfKonu;
    std::optional<QString> zarfOid;

    static auto portalFields()
    {
        using D = NoticeDetailResponseDto;
        return std::tuple {field("belgeDurumu", &D::belgeDurumu),
                           field("belgeNo", &D::belgeNo),
                           field("belgeOid", &D::belgeOid),
                           field("belgeSecureOid", &D::belgeSecureOid),
                           field("belgeTuru", &D::belgeTuru),
                           field("birimAdi", &D::birimAdi),
                           field("dizin", &D::dizin),
                           field("dosyaAdi", &D::dosyaAdi),
                           field("ekList", &D::ekList),
                           field("mukellefOkumaZamani", &D::mukellefOkumaZamani),
                           field("orgOid", &D::orgOid),
                           field("response", &D::response),
                           field("tcKimlikNo", &D::tcKimlikNo),
                           field("tebligTarihi", &D::tebligTarihi),
                           field("unvan", &D::unvan),
                           field("vdGondermeTarihi", &D::vdGondermeTarihi),
                           field("vergiNo", &D::vergiNo),
                           field("zarfAciklama", &D::zarfAciklama),
                           field("zarfDurumu", &D::zarfDurumu),
                           field("zarfKonu", &D::zarfKonu),
                           field("zarfOid", &D::zarfOid)};
    }
    bool operator==(const NoticeDetailResponseDto &other) const
    {
        return portalEqual(*this, other);
    }
};

// A downloaded document: its name and its content in Base64.
#define BRANTEL_NOTICE_DOCUMENT(Name)                                                              \
    struct Name                                                                                    \
    {                                                                                              \
        static constexpr const char *portalName = #Name;                                           \
        std::optional<QString> adi;                                                                \
        std::optional<QString> byteArrayBase64Str;                                                 \
        std::optional<QString> byteArrayDolumu;                                                    \
        std::optional<QString> uzanti;                                                             \
                                                                                                   \
        static auto portalFields()                                                                 \
        {                                                                                          \
            return std::tuple {                                                                    \
                field("adi", &Name::adi), field("byteArrayBase64Str", &Name::byteArrayBase64Str),  \
                field("byteArrayDolumu", &Name::byteArrayDolumu), field("uzanti", &Name::uzanti)}; \
        }                                                                                          \
        bool operator==(const Name &other) const { return portalEqual(*this, other); }             \
    };

BRANTEL_NOTICE_DOCUMENT(NoticeDetailDocumentDto)
BRANTEL_NOTICE_DOCUMENT(NoticeDetailAdditionalDocumentDto)

#undef BRANTEL_NOTICE_DOCUMENT

} // namespace brantel::portal
