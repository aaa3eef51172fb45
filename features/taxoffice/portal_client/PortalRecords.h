#pragma once

#include "features/taxoffice/portal_client/PortalRecord.h"

// The tax office gateway's records of the session and of the home page: plain values read from
// and written to the gateway's own JSON (see PortalRecord.h), outside the backend's registry.
namespace brantel::portal {

struct CaptchaDto
{
    static constexpr const char *portalName = "CaptchaDto";
    std::optional<QString> cid;
    std::optional<QString> captchaImgBase64;
    std::optional<std::vector<QString>> messages;

    static auto portalFields()
    {
        return std::tuple {field("cid", &CaptchaDto::cid, Required),
                           field("captchaImgBase64", &CaptchaDto::captchaImgBase64, Required),
                           field("messages", &CaptchaDto::messages)};
    }
    bool operator==(const CaptchaDto &other) const { return portalEqual(*this, other); }
};

// The login body; only written.
struct LoginDto
{
    static constexpr const char *portalName = "LoginDto";
    std::optional<QString> dk;
    std::optional<QString> userid;
    std::optional<QString> sifre;
    std::optional<QString> imageId;

    static auto portalFields()
    {
        return std::tuple {field("dk", &LoginDto::dk), field("userid", &LoginDto::userid),
                           field("sifre", &LoginDto::sifre, Secret),
                           field("imageId", &LoginDto::imageId)};
    }
    bool operator==(const LoginDto &other) const { return portalEqual(*this, other); }
};

struct LoginResponseDto
{
    static constexpr const char *portalName = "LoginResponseDto";
    std::optional<QString> token;
    std::optional<bool> result;

    static auto portalFields()
    {
        return std::tuple {field("token", &LoginResponseDto::token, Required | Secret),
                           field("result", &LoginResponseDto::result, Required)};
    }
    bool operator==(const LoginResponseDto &other) const { return portalEqual(*this, other); }
};

struct UserInfoDto
{
    static constexpr const char *portalName = "UserInfoDto";
    std::optional<QString> edevletCode;
    std::optional<QString> email;
    std::optional<QString> ipAddress;
    std::optional<QString> loginType;
    std::optional<std::vector<boost::json::value>> messages;
    std::optional<QString> name;
    std::optional<qint64> ortaklikTalepSayisi;
    std::optional<qint64> potansiyel;
    std::optional<QString> sessionId;
    std::optional<qint64> sirketTuru;
    std::optional<QString> sirketTuruAd;
    std::optional<QString> surname;
    std::optional<QString> tckn;
    std::optional<QString> tel;
    std::optional<bool> telNoGuncel;
    std::optional<qint64> terkDurumu;
    std::optional<QString> token;
    std::optional<QString> userCode;
    std::optional<QString> username;
    std::optional<QString> vkn;

    static auto portalFields()
    {
        using U = UserInfoDto;
        return std::tuple {field("edevletCode", &U::edevletCode),
                           field("email", &U::email),
                           field("ipAddress", &U::ipAddress),
                           field("loginType", &U::loginType),
                           field("messages", &U::messages),
                           field("name", &U::name),
                           field("ortaklikTalepSayisi", &U::ortaklikTalepSayisi),
                           field("potansiyel", &U::potansiyel),
                           field("sessionId", &U::sessionId),
                           field("sirketTuru", &U::sirketTuru),
                           field("sirketTuruAd", &U::sirketTuruAd),
                           field("surname", &U::surname),
                           field("tckn", &U::tckn),
                           field("tel", &U::tel),
                           field("telNoGuncel", &U::telNoGuncel),
                           field("terkDurumu", &U::terkDurumu),
                           field("token", &U::token, Secret),
                           field("userCode", &U::userCode),
                           field("username", &U::username),
                           field("vkn", &U::vkn)};
    }
    bool operator==(const UserInfoDto &other) const { return portalEqual(*this, other); }
};

// The unread and read notice counts of the tax office ("gib") and of other institutions.
struct NoticeCountResponseDto
{
    static constexpr const char *portalName = "NoticeCountResponseDto";
    std::optional<qint64> gibOkunmusTebligatSayisi;
    std::optional<qint64> gibOkunmamisTebligatSayisi;
    std::optional<qint64> gibArsivlenmisTebligatSayisi;
    std::optional<qint64> digerKurumOkunmusTebligatSayisi;
    std::optional<qint64> digerKurumOkunmamisTebligatSayisi;
    std::optional<qint64> digerKurumArsivlenmisTebligatSayisi;

    static auto portalFields()
    {
        using N = NoticeCountResponseDto;
        return std::tuple {
            field("gibOkunmusTebligatSayisi", &N::gibOkunmusTebligatSayisi),
            field("gibOkunmamisTebligatSayisi", &N::gibOkunmamisTebligatSayisi),
            field("gibArsivlenmisTebligatSayisi", &N::gibArsivlenmisTebligatSayisi),
            field("digerKurumOkunmusTebligatSayisi", &N::digerKurumOkunmusTebligatSayisi),
            field("digerKurumOkunmamisTebligatSayisi", &N::digerKurumOkunmamisTebligatSayisi),
            field("digerKurumArsivlenmisTebligatSayisi", &N::digerKurumArsivlenmisTebligatSayisi)};
    }
    bool operator==(const NoticeCountResponseDto &other) const { return portalEqual(*this, other); }
};

struct DebtInformationSummaryDetails
{
    static constexpr const char *portalName = "DebtInformationSummaryDetails";
    std::optional<QString> vergiKodu;
    std::optional<QString> toplam;
    std::optional<QString> vabSum;
    std::optional<QString> gzSum;

    static auto portalFields()
    {
        using D = DebtInformationSummaryDetails;
        return std::tuple {field("vergiKodu", &D::vergiKodu), field("toplam", &D::toplam),
                           field("vabSum", &D::vabSum), field("gzSum", &D::gzSum)};
    }
    bool operator==(const DebtInformationSummaryDetails &other) const
    {
        return portalEqual(*this, other);
    }
};

// One summary row of the debts: "1" overdue, "2" paid, anything else waiting.
struct DebtInformationSummary
{
    static constexpr const char *portalName = "DebtInformationSummary";
    std::optional<QString> tip;
    std::optional<QString> tipAciklama;
    std::optional<QString> toplam;
    std::optional<QString> toplamVabSum;
    std::optional<QString> toplamGzSum;
    std::optional<std::vector<DebtInformationSummaryDetails>> vergiKoduDetay;

    static auto portalFields()
    {
        using S = DebtInformationSummary;
        return std::tuple {field("tip", &S::tip),
                           field("tipAciklama", &S::tipAciklama),
                           field("toplam", &S::toplam),
                           field("toplamVabSum", &S::toplamVabSum),
                           field("toplamGzSum", &S::toplamGzSum),
                           field("vergiKoduDetay", &S::vergiKoduDetay)};
    }
    bool operator==(const DebtInformationSummary &other) const { return portalEqual(*this, other); }
};

struct DebtInformationResponseDto
{
    static constexpr const char *portalName = "DebtInformationResponseDto";
    std::optional<std::vector<QString>> messages;
    std::optional<QString> vergiNo;
    std::optional<QString> tcKimlikNo;
    std::optional<QString> hesaplamaZamani;
    std::optional<QString> tumBorclar;
    std::optional<QString> seciliBorclar;
    // The single debts, held as read.
    std::optional<std::vector<boost::json::object>> borclar;
    std::optional<std::vector<DebtInformationSummary>> ozetBilgi;

    static auto portalFields()
    {
        using D = DebtInformationResponseDto;
        return std::tuple {
            field("messages", &D::messages),     field("vergiNo", &D::vergiNo),
            field("tcKimlikNo", &D::tcKimlikNo), field("hesaplamaZamani", &D::hesaplamaZamani),
            field("tumBorclar", &D::tumBorclar), field("seciliBorclar", &D::seciliBorclar),
            field("borclar", &D::borclar),       field("ozetBilgi", &D::ozetBilgi)};
    }
    bool operator==(const DebtInformationResponseDto &other) const
    {
        return portalEqual(*this, other);
    }
};

// The login values the form fills; copied into a LoginDto for the call.
struct LoginRequest
{
    std::optional<QString> dk;
    std::optional<QString> userid;
    std::optional<QString> sifre;
    std::optional<QString> imageId;

    LoginDto toLoginDto() const { return {dk, userid, sifre, imageId}; }
};

} // namespace brantel::portal
