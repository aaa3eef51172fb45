# Fixed settings of the build. The code reads them only through the generated
# header BuildSettings.h; no literal of them stands anywhere else.
set(BRANTEL_PRODUCT_TITLE "Brantel One" CACHE STRING "Window and application title")
set(BRANTEL_BACKEND_BASE_URL "https://api.brantelone.com" CACHE STRING "Backend REST base URL")
set(BRANTEL_CONSENT_BASE_URL "https://consent.brantelone.com/api/v1" CACHE STRING
    "Personal-data consent service base URL")
set(BRANTEL_CONSENT_APP_KEY "" CACHE STRING "Consent service application key (a UUID)")
set(BRANTEL_PUBLIC_IP_URL "https://api.ipify.org" CACHE STRING
    "Web service that answers a GET with the caller's public IP address as plain text")
set(BRANTEL_TAX_OFFICE_BASE_URL "https://dijital.gib.gov.tr" CACHE STRING
    "Digital tax office gateway base URL")
set(BRANTEL_OAUTH_CLIENT_ID "Brantel_Mobile" CACHE STRING "OAuth2 client id")
set(BRANTEL_OAUTH_CLIENT_SECRET "" CACHE STRING "OAuth2 client secret")
set(BRANTEL_DOCUMENT_FILE_PREFIX "BrantelOne" CACHE STRING
    "First part of the names of saved and exported documents")
option(BRANTEL_SANDBOX "Build against the local sandbox backend: the session stays in memory" OFF)
set(BRANTEL_WEB_SITE_URL "https://www.brantelone.com" CACHE STRING "Product web site")
set(BRANTEL_FAQ_URL "https://www.brantelone.com/sss" CACHE STRING
    "FAQ section of the product web site, opened by the e-invoice registration questions")
set(BRANTEL_LIVE_CHAT_URL "https://www.brantelone.com/canli-destek" CACHE STRING
    "Outside live-chat page of the support page")
set(BRANTEL_LIVE_CHAT_ACCOUNT "" CACHE STRING
    "Account of the live-chat service whose page the support page shows (its account query key)")
set(BRANTEL_MARKETPLACE_ORIGINS
    "https://api.trendyol.com;https://apigw.trendyol.com;https://mpop.hepsiburada.com;https://oms-external.hepsiburada.com"
    CACHE STRING "The only origins the marketplace relay sends prepared requests to (https)")
list(JOIN BRANTEL_MARKETPLACE_ORIGINS "," BRANTEL_MARKETPLACE_ORIGINS_TEXT)

if(BRANTEL_SANDBOX)
    set(BRANTEL_SANDBOX_VALUE true)
else()
    set(BRANTEL_SANDBOX_VALUE false)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
    ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
add_library(brantel_build_settings INTERFACE)
target_include_directories(brantel_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
