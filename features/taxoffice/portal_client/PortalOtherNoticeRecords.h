#pragma once

#include "features/taxoffice/portal_client/PortalRecord.h"

// The gateway's records of other institutions' notices: the paged list, a notice's detail, its
// attachments and a downloaded document.
namespace brantel::portal {

struct OtherNoticeResponsePageDetailDto
{
    static constexpr const char *portalName = "OtherNoticeResponsePageDetailDto";
    std::optional<qint64> pageNo;
    std::optional<qint64> pageSize;
    std::optional<qint64> total;
    std::optional<qint64> totalPage;

    static auto portalFields()
    {
        using P = OtherNoticeResponsePageDetailDto;
        return std::tuple {field("pageNo", &P::pageNo), field("pageSize", &P::pageSize),
                           field("total", &P::total), field("totalPage", &P::totalPage)};
    }
    bool operator==(const OtherNoticeResponsePageDetailDto &other) const
    {
        return portalEqual(*this, other);
    }
};

// The texts of a listed notice; the detail has one more, planned automatic reading time.
#define BRANTEL_OTHER_NOTICE_FIELDS(X)                                                             \
    X(altKurum)                                                                                    \
    X(belgeNo)                                                                                     \
    X(belgeTuru)                                                                                   \
    X(belgeTuruAciklama)                                                                           \
    X(dizin)                                                                                       \
    X(gerceklesenOtomatikOkunmaZamani)                                                             \
    X(gonderimZamani)                                                                              \
    X(kayitZamani)                                                                                 \
    X(kurumAciklama)                                                                               \
    X(kurumKodu)                                                                                   \
    X(mukellefOkumaZamani)

#define BRANTEL_OTHER_NOTICE_TAIL(X)                                                               \
    X(tarafId)                                                                                     \
    X(tarafSecureId)                                                                               \
    X(tebligId)                                                                                    \
    X(tebligSecureId)                                                                              \
    X(tebligZamani)

#define BRANTEL_TEXT_MEMBER(name) std::optional<QString> name;
#define BRANTEL_TEXT_FIELD(name) field(#name, &Self::name),

struct OtherNoticeResponseDataNoticeDto
{
    using Self = OtherNoticeResponseDataNoticeDto;
    static constexpr const char *portalName = "OtherNoticeResponseDataNoticeDto";
    BRANTEL_OTHER_NOTICE_FIELDS(BRANTEL_TEXT_MEMBER)
    BRANTEL_OTHER_NOTICE_TAIL(BRANTEL_TEXT_MEMBER)

    static auto portalFields()
    {
        return std::tuple {BRANTEL_OTHER_NOTICE_FIELDS(BRANTEL_TEXT_FIELD)
                               BRANTEL_OTHER_NOTICE_TAIL(BRANTEL_TEXT_FIELD)};
    }
    bool operator==(const Self &other) const { return portalEqual(*this, other); }

    bool isRead() const { return mukellefOkumaZamani && !mukellefOkumaZamani->isEmpty(); }
};

struct OtherNoticeDetailDataDto
{
    using Self = OtherNoticeDetailDataDto;
    static constexpr const char *portalName = "OtherNoticeDetailDataDto";
    BRANTEL_OTHER_NOTICE_FIELDS(BRANTEL_TEXT_MEMBER)
    std::optional<QString> planlananOtomatikOkunmaZamani;
    BRANTEL_OTHER_NOTICE_TAIL(BRANTEL_TEXT_MEMBER)

    static auto portalFields()
    {
        return std::tuple {
            BRANTEL_OTHER_NOTICE_FIELDS(BRANTEL_TEXT_FIELD)
                field("planlananOtomatikOkunmaZamani", &Self::planlananOtomatikOkunmaZamani),
            BRANTEL_OTHER_NOTICE_TAIL(BRANTEL_TEXT_FIELD)};
    }
    bool operator==(const Self &other) const { return portalEqual(*this, other); }
};

#undef BRANTEL_TEXT_FIELD
#undef BRANTEL_TEXT_MEMBER
#undef BRANTEL_OTHER_NOTICE_TAIL
#undef BRANTEL_OTHER_NOTICE_FIELDS

struct OtherNoticeResponseDataDto
{
    static constexpr const char *portalName = "OtherNoticeResponseDataDto";
    std::optional<qint64> count;
    std::optional<std::vector<OtherNoticeResponseDataNoticeDto>> tebligatDtoList;

    static auto portalFields()
    {
        using D = OtherNoticeResponseDataDto;
        return std::tuple {field("count", &D::count),
                           field("tebligatDtoList", &D::tebligatDtoList)};
    }
    bool operator==(const OtherNoticeResponseDataDto &other) const
    {
        return portalEqual(*this, other);
    }
};

struct OtherNoticeResponseDto
{
    static constexpr const char *portalName = "OtherNoticeResponseDto";
    std::optional<QString> aciklama;
    std::optional<OtherNoticeResponseDataDto> data;
    std::optional<PortalMap> messages;
    std::optional<OtherNoticeResponsePageDetailDto> pageDetail;
    std::optional<qint64> sonucKodu;

    static auto portalFields()
    {
        using R = OtherNoticeResponseDto;
        return std::tuple {field("aciklama", &R::aciklama), field("data", &R::data),
                           field("messages", &R::messages), field("pageDetail", &R::pageDetail),
                           field("sonucKodu", &R::sonucKodu)};
    }
    bool operator==(const OtherNoticeResponseDto &other) const { return portalEqual(*this, other); }
};

struct OtherNoticeDetailResponseDto
{
    static constexpr const char *portalName = "OtherNoticeDetailResponseDto";
    std::optional<QString> aciklama;
    std::optional<OtherNoticeDetailDataDto> data;
    std::optional<PortalMap> messages;
    std::optional<qint64> sonucKodu;

    static auto portalFields()
    {
        using R = OtherNoticeDetailResponseDto;
        return std::tuple {field("aciklama", &R::aciklama), field("data", &R::data),
                           field("messages", &R::messages), field("sonucKodu", &R::sonucKodu)};
    }
    bool operator==(const OtherNoticeDetailResponseDto &other) const
    {
        return portalEqual(*this, other);
    }
};

// An attachment of a notice, or the notice's own document: the same five texts.
#define BRANTEL_OTHER_NOTICE_FILE(Name)                                                            \
    struct Name                                                                                    \
    {                                                                                              \
        static constexpr const char *portalName = #Name;                                           \
        std::optional<QString> adi;                                                                \
        std::optional<QString> belgeTip;                                                           \
        std::optional<QString> id;                                                                 \
        std::optional<QString> secureId;                                                           \
        std::optional<QString> uzanti;                                                             \
                                                                                                   \
        static auto portalFields()                                                                 \
        {                                                                                          \
            return std::tuple {field("adi", &Name::adi), field("belgeTip", &Name::belgeTip),       \
                               field("id", &Name::id), field("secureId", &Name::secureId),         \
                               field("uzanti", &Name::uzanti)};                                    \
        }                                                                                          \
        bool operator==(const Name &other) const { return portalEqual(*this, other); }             \
    };

BRANTEL_OTHER_NOTICE_FILE(OtherNoticeDetailAdditionalAttachmentDto)
BRANTEL_OTHER_NOTICE_FILE(OtherNoticeDetailAdditionalDocumentDto)

#undef BRANTEL_OTHER_NOTICE_FILE

struct OtherNoticeDetailAdditionalDto
{
    static constexpr const char *portalName = "OtherNoticeDetailAdditionalDto";
    std::optional<std::vector<OtherNoticeDetailAdditionalAttachmentDto>> ekler;
    std::optional<OtherNoticeDetailAdditionalDocumentDto> tebligBelge;

    static auto portalFields()
    {
        using A = OtherNoticeDetailAdditionalDto;
        return std::tuple {field("ekler", &A::ekler), field("tebligBelge", &A::tebligBelge)};
    }
    bool operator==(const OtherNoticeDetailAdditionalDto &other) const
    {
        return portalEqual(*this, other);
    }
};

struct OtherNoticeDetailDocumentDto
{
    static constexpr const char *portalName = "OtherNoticeDetailDocumentDto";
    std::optional<QString> aciklama;
    std::optional<QString> data;
    std::optional<std::vector<boost::json::value>> messages;
    std::optional<qint64> sonucKodu;

    static auto portalFields()
    {
        using D = OtherNoticeDetailDocumentDto;
        return std::tuple {field("aciklama", &D::aciklama), field("data", &D::data),
                           field("messages", &D::messages), field("sonucKodu", &D::sonucKodu)};
    }
    bool operator==(const OtherNoticeDetailDocumentDto &other) const
    {
        return portalEqual(*this, other);
    }
};

} // namespace brantel::portal
