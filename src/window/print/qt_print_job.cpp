// SPDX-License-Identifier: GPL-3.0-or-later
// The module libzelkor-print.so: print jobs on Qt's QPrinter, chosen in Qt's print dialog.
#include <QPrintDialog>
#include <QPrinter>

#include "window/print/print_entry.h"

namespace zelkor {
namespace {

// Passes the print_job calls on to one QPrinter that the job owns. The print dialog works on that
// same printer, so what the user accepts there shows in device(), resolution() and page_layout(),
// which are therefore to be read after run_print_dialog().
class qt_print_job final : public print_job {
 public:
  qt_print_job() : printer_(QPrinter::HighResolution) {}

  void set_document_name(const QString& name) override { printer_.setDocName(name); }
  void set_output_file(const QString& path) override { printer_.setOutputFileName(path); }
  QString output_file() const override { return printer_.outputFileName(); }
  QString printer_name() const override { return printer_.printerName(); }
  bool run_print_dialog(QWidget* owner) override {
    QPrintDialog dialog(&printer_, owner);
    return dialog.exec() == QDialog::Accepted;
  }
  QPaintDevice& device() override { return printer_; }
  int resolution() const override { return printer_.resolution(); }
  QPageLayout page_layout() const override { return printer_.pageLayout(); }
  QPrinter& printer() override { return printer_; }

 private:
  QPrinter printer_;
};

}  // namespace
}  // namespace zelkor

// C linkage keeps the name unmangled, so it matches open_print_job_symbol. The caller owns the new
// job.
extern "C" Q_DECL_EXPORT zelkor::print_job* zelkor_open_print_job() {
  return new zelkor::qt_print_job();
}
