// The field length guard: a validator that refuses an over-long edit, and a maximum length
// that keeps the refusal cheap.

#include "ui/main/field_length.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QValidator>

#include "services/error_report.h"

namespace dralvo::ui {
namespace {

class LengthLimit : public QValidator {
 public:
  using QValidator::QValidator;

  // A line edit undoes a user's edit whole when its validator finds the result invalid.
  State validate(QString& text, int& /*caret*/) const override {
    if (calculator::EntryFits(static_cast<std::size_t>(text.size()))) return Acceptable;
    // Reported after the edit has ended: a modal box must not run inside the field's edit.
    // One paste asks once; the flag keeps a second question from reporting twice.
    if (!reportPending_) {
      reportPending_ = true;
      QMetaObject::invokeMethod(
          parent(),
          [this] {
            reportPending_ = false;
            services::ReportError(QString::fromStdString(calculator::RefusedPasteMessage()));
          },
          Qt::QueuedConnection);
    }
    return Invalid;
  }

 private:
  mutable bool reportPending_ = false;
};

}  // namespace

void LimitFieldLength(QLineEdit* field) {
  // A line edit records one undo step for every character it inserts, so a pasted 10 MB would
  // take seconds and hundreds of MB before any validator saw it. The maximum length bounds that
  // work; the one character beyond the limit lets the validator see that the paste did not fit
  // and refuse it, where the maximum length alone would cut it short without a word.
  field->setMaxLength(static_cast<int>(kLongestFieldText + 1));
  field->setValidator(new LengthLimit(field));
}

}  // namespace dralvo::ui
