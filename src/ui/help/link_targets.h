#pragma once
// The two link targets of the help window, built only from the build settings (never from
// anything a user types) and checked once, so that a malformed setting opens nothing.

#include <QString>
#include <QUrl>

namespace dralvo::ui {

// The maker's contact mail address and product page, as configured for this build
// (CMake cache variables DRALVO_CONTACT_MAIL and DRALVO_PRODUCT_URL).
QString ContactMailSetting();
QString ProductUrlSetting();

// A "mailto:" target for one plain address, or an invalid QUrl when the text is not one
// address (no '@', two of them, an empty side, white space or control characters, a host
// that is not dotted letters, digits and hyphens). Characters that mean something in a URL
// are percent-encoded, so the address cannot add headers or a body to the mail.
//   "kontakt@dralvo.example"     -> mailto:kontakt@dralvo.example
//   "a?subject=x@dralvo.example" -> mailto:a%3Fsubject=x@dralvo.example
//   "kontakt"                    -> invalid
QUrl MailTarget(const QString& address);

// The web address as a URL when it is a well-formed http or https address with a host,
// otherwise an invalid QUrl.
//   "https://www.dralvo.example/dralvo-calc" -> the same address
//   "javascript:alert(1)", "www.dralvo.example" -> invalid
QUrl WebTarget(const QString& address);

// The web address as the link shows it: without its scheme.
//   "https://www.dralvo.example/dralvo-calc" -> "www.dralvo.example/dralvo-calc"
QString WebCaption(const QString& address);

}  // namespace dralvo::ui
