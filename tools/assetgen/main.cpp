// assetgen: writes every image, sprite sheet, sound and emitter file the game
// loads into the asset folder of a build, from the catalogue and the asset
// list under assets/data. Same input, same bytes.
//
//   assetgen --out <build>/assets --source <repo>     generate everything
//   assetgen --layout --source <repo>                 re-pack the sheet catalogue
//   assetgen --contact-sheet out.png --out <assets> --source <repo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/sheets/sheet_catalogue.hpp"
#include "tools/assetgen/asset_list.hpp"
#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/contact_sheet.hpp"
#include "tools/assetgen/emitters.hpp"
#include "tools/assetgen/sheets_gen.hpp"
#include "tools/assetgen/sounds.hpp"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Job {
  // Used only as the sort key: sheets and images give their pixel count, sounds and emitters a
  // fixed figure.
  double cost = 1;
  std::string label;
  // Called once, on a pool thread. On success it appends the path it wrote, relative to the output
  // folder. On failure it returns false, and an error left empty is reported as "failed".
  std::function<bool(std::vector<std::string>& written, std::string& error)> run;
};

// Returns 2, which tells a bad command line apart from a failed run, which returns 1.
int usage() {
  std::cerr << "usage: assetgen --out DIR --source DIR [--jobs N]\n"
               "       assetgen --layout --source DIR\n"
               "       assetgen --contact-sheet FILE --out DIR --source DIR\n";
  return 2;
}

bool copyData(const std::string& from, const std::string& to, std::string& error) {
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    error = "cannot read " + from;
    return false;
  }
  // The file was opened in binary, so line endings reach writeFile as they stand in the source. An
  // empty file yields an empty string and is still passed on.
  std::stringstream ss;
  ss << in.rdbuf();
  return writeFile(to, ss.str(), error);
}

// Works in three stages: read the two data files, turn their entries into jobs, then run the jobs
// on a pool and finish on the calling thread with the data copies and the manifest. A failed job
// does not stop the others; it makes the return value 1.
int generate(const std::string& out, const std::string& source, int jobs) {
  const auto started = std::chrono::steady_clock::now();
  const std::string cataloguePath = source + "/assets/data/sheets.json";
  const std::string listPath = source + "/assets/data/assets.json";
  auto catalogue = game::readCatalogueFile(cataloguePath);
  for (const auto& e : catalogue.errors) std::cerr << "assetgen: " << e << "\n";
  std::vector<std::string> listErrors;
  AssetList list = readAssetList(listPath, listErrors);
  for (const auto& e : listErrors) std::cerr << "assetgen: " << e << "\n";
  // Both files have been read and reported by now, so one run shows the faults of both, and
  // nothing is written from a faulty pair.
  if (!catalogue.ok() || !listErrors.empty()) return 1;

  // The jobs hold references into arts, twins, catalogue and list, so these must stay unchanged
  // and in place until the pool is joined.
  std::vector<ArtHint> arts;
  arts.reserve(catalogue.sheets.size());
  for (const auto& s : catalogue.sheets) arts.push_back(ArtHint::parse(s.art));
  std::vector<game::SheetRecord> twins;
  // A sheet adds at most one twin, so this capacity keeps push_back from reallocating. Without it
  // a later twin would leave the references in earlier jobs dangling.
  twins.reserve(catalogue.sheets.size());
  std::vector<Job> all;
  for (std::size_t i = 0; i < catalogue.sheets.size(); ++i) {
    const auto& s = catalogue.sheets[i];
    const ArtHint& art = arts[i];
    all.push_back({static_cast<double>(s.contentWidth) * s.contentHeight, s.module,
                   [&s, &art, out](std::vector<std::string>& w, std::string& err) {
                     if (!renderSheet(s, art, 1.0, out + "/" + s.image, err)) return false;
                     w.push_back(s.image);
                     return true;
                   }});
    if (s.twin) {
      twins.push_back(game::deriveTwin(s));
      const auto& t = twins.back();
      // The twin is drawn with its parent's art hints at another size: content widths of 512 and
      // 1024, for example, give a factor of 0.5.
      const double factor = static_cast<double>(t.contentWidth) / s.contentWidth;
      all.push_back({static_cast<double>(t.contentWidth) * t.contentHeight, t.module,
                     [&t, &art, factor, out](std::vector<std::string>& w, std::string& err) {
                       if (!renderSheet(t, art, factor, out + "/" + t.image, err)) return false;
                       w.push_back(t.image);
                       return true;
                     }});
    }
  }
  for (const auto& img : list.images)
    all.push_back({static_cast<double>(img.width) * img.height, img.path,
                   [&img, out](std::vector<std::string>& w, std::string& err) {
                     Canvas c(img.width, img.height);
                     // A false result ends the job before any file is written for this image.
                     if (!paintImage(c.cr(), img)) {
                       err = img.path + ": no painter \"" + img.draw + "\"";
                       return false;
                     }
                     // Completes pending cairo drawing before the pixels are read for the file.
                     cairo_surface_flush(c.surface());
                     if (!writeImage(c, out + "/" + img.path, err)) return false;
                     w.push_back(img.path);
                     return true;
                   }});
  // Sounds have no pixel count; 200000 ranks them level with an image of about 447 by 447.
  for (const auto& snd : list.sounds)
    all.push_back({200000, snd.path, [&snd, out](std::vector<std::string>& w, std::string& err) {
                     // The manifest gets the name returned here, not the path from the list.
                     const std::string file = soundFileFor(snd.path);
                     if (!writeFile(out + "/" + file, synthesiseWav(snd), err)) return false;
                     w.push_back(file);
                     return true;
                   }});
  for (const auto& em : list.emitters)
    all.push_back({1000, em.path, [&em, out](std::vector<std::string>& w, std::string& err) {
                     if (!writeFile(out + "/" + em.path, emitterJson(em), err)) return false;
                     w.push_back(em.path);
                     return true;
                   }});
  // Costly jobs start first, so a big sheet is less likely to run on alone at the end while other
  // threads idle. Equal costs keep their list order.
  std::stable_sort(all.begin(), all.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });

  std::mutex lock;
  std::vector<std::string> written, errors;
  // Each fetch hands out a fresh index, so no job runs twice. A worker leaves on drawing an index
  // past the end: 2 jobs on 3 threads take next to 5.
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (;;) {
      const std::size_t i = next++;
      if (i >= all.size()) return;
      std::vector<std::string> w;
      std::string err;
      bool ok = false;
      // An exception leaving a thread function would end the whole process; here it becomes the
      // error of its job.
      try {
        ok = all[i].run(w, err);
      } catch (const std::exception& e) {
        err = e.what();
      }
      // Held only while results are merged, so the drawing itself runs in parallel. The order of
      // the entries depends on thread timing.
      std::lock_guard<std::mutex> g(lock);
      written.insert(written.end(), w.begin(), w.end());
      if (!ok) errors.push_back(all[i].label + ": " + (err.empty() ? "failed" : err));
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < jobs; ++t) pool.emplace_back(worker);
  // After the joins this thread alone uses written and errors, so the code below needs no lock.
  for (auto& t : pool) t.join();

  std::string err;
  for (const char* name : {"sheets.json", "assets.json", "levels.json", "milestones.json"}) {
    if (copyData(source + "/assets/data/" + name, out + "/data/" + name, err))
      written.push_back(std::string("data/") + name);
    else
      errors.push_back(err);
  }
  // Removes the order left by thread timing, so the manifest comes out the same from run to run.
  std::sort(written.begin(), written.end());
  std::string manifest;
  for (const auto& p : written) manifest += p + "\n";
  // Written even after failures, listing just the files that succeeded. It does not list itself.
  if (!writeFile(out + "/manifest.txt", manifest, err)) errors.push_back(err);
  for (const auto& e : errors) std::cerr << "assetgen: " << e << "\n";
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("assetgen: %zu files in %.1f s\n", written.size(), secs);
  return errors.empty() ? 0 : 1;
}

}  // namespace

// Fontconfig keeps its caches until exit; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

// --layout wins over --contact-sheet, and with neither the full set is generated. --source is
// needed in each mode, --out in all but --layout.
int main(int argc, char** argv) {
  std::string out, source, contact;
  bool layout = false;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the option's value and moves i past it. False means the option
    // was last on the line.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    if (a == "--out") {
      if (!value(out)) return usage();
    } else if (a == "--source") {
      if (!value(source)) return usage();
    } else if (a == "--contact-sheet") {
      if (!value(contact)) return usage();
    } else if (a == "--jobs") {
      std::string n;
      if (!value(n)) return usage();
      // atoi gives 0 for text that is not a number, so "--jobs x" runs one thread, as do 0 and
      // negative counts.
      jobs = std::max(1, std::atoi(n.c_str()));
    } else if (a == "--layout") {
      layout = true;
    } else {
      return usage();
    }
  }
  if (source.empty()) return usage();
  try {
    if (layout) {
      std::vector<std::string> errors;
      const bool ok = layoutCatalogue(source + "/assets/data/sheets.json", errors, jobs);
      for (const auto& e : errors) std::cerr << "assetgen: " << e << "\n";
      if (ok) std::printf("assetgen: catalogue re-packed\n");
      return ok ? 0 : 1;
    }
    // Checked only after the layout branch, which rewrites the catalogue in place and needs no
    // output folder.
    if (out.empty()) return usage();
    if (!contact.empty()) {
      auto catalogue = game::readCatalogueFile(source + "/assets/data/sheets.json");
      std::vector<std::string> errors;
      AssetList list = readAssetList(source + "/assets/data/assets.json", errors);
      std::string err;
      if (!writeContactSheet(out, catalogue.sheets, list, contact, err)) {
        std::cerr << "assetgen: " << err << "\n";
        return 1;
      }
      std::printf("assetgen: contact sheet %s\n", contact.c_str());
      return 0;
    }
    return generate(out, source, jobs);
  } catch (const std::exception& e) {
    // Exceptions thrown inside pool jobs are caught by the worker and do not arrive here.
    std::cerr << "assetgen: " << e.what() << "\n";
    return 1;
  }
}
