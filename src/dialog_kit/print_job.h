// SPDX-License-Identifier: GPL-3.0-or-later
// One print, on a printer or into a PDF file, behind a plain interface: the implementation (a
// QPrinter and Qt's print dialog) lives in a module that the window loads at the first print,
// so that the program starts without Qt's print support.
#pragma once

#include <QPageLayout>
#include <QString>

class QPaintDevice;
class QPrinter;
class QWidget;

namespace zelkor {

class print_job {
 public:
  virtual ~print_job() = default;
  // The print dialog proposes the document's name, less its suffix, as the file to print into.
  virtual void set_document_name(const QString& name) = 0;
  // The file printed into (a PDF); empty: the printer.
  virtual void set_output_file(const QString& path) = 0;
  virtual QString output_file() const = 0;
  virtual QString printer_name() const = 0;
  // The system's print dialog on this job: true when the user asked to print, with the printer
  // set as chosen.
  virtual bool run_print_dialog(QWidget* owner) = 0;
  // What a painter prints on, at `resolution()` dots per inch, on the page `page_layout()`.
  virtual QPaintDevice& device() = 0;
  virtual int resolution() const = 0;
  virtual QPageLayout page_layout() const = 0;
  // The printer itself, for a desktop that sets it up as the print dialog would.
  virtual QPrinter& printer() = 0;
};

}  // namespace zelkor
