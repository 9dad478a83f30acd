/*
 * Picks the movie files and flags a movie panel starts with, and the category id of a help panel,
 * from a movie type or a parameter tree. Both movie constructors that take an argument first run
 * the default one, so the opening files stand whenever their own lookup finds nothing.
 */
#include "frame/options/ShellOptions.h"

#include "base/util/EnumTable.h"
#include "data/define/DefineAppFile.h"
#include "data/util/UtilAppData.h"
#include "frame/options/OptionTree.h"

namespace {

// `fallback` is taken by value, so a caller may pass the very list it is about to overwrite.
std::vector<std::string> MovieFiles(DEFINE_APP::FILE::MOVIE_TYPE type, std::vector<std::string> fallback) {
    const auto& table = DEFINE_APP::FILE::FILE_NAME::CRI_USM_HASH();
    auto it = table.find(type);
    return it != table.end() ? it->second : fallback;
}

}  // namespace

MoviePlayTopPanelDisplayOption::MoviePlayTopPanelDisplayOption()
    : movieFileList(MovieFiles(DEFINE_APP::FILE::MOVIE_TYPE::OPENING, {})) {}

MoviePlayTopPanelDisplayOption::MoviePlayTopPanelDisplayOption(DEFINE_APP::FILE::MOVIE_TYPE type)
    : MoviePlayTopPanelDisplayOption() {
    movieFileList = MovieFiles(type, movieFileList);
}

MoviePlayTopPanelDisplayOption::MoviePlayTopPanelDisplayOption(const AppDataPtr& param)
    : MoviePlayTopPanelDisplayOption() {
    if (OptionTree::Has(param, "movie_type")) {
        // A present "movie_type" settles the source: when its number is no known type or has no
        // table row, "movie_path" is still not tried.
        int32_t type = OptionTree::Int(param, "movie_type", -1);
        const auto& table = DEFINE_APP::FILE::FILE_NAME::CRI_USM_HASH();
        if (std::optional<DEFINE_APP::FILE::MOVIE_TYPE> t = EnumFromValue<DEFINE_APP::FILE::MOVIE_TYPE>(type)) {
            if (auto it = table.find(*t); it != table.end()) movieFileList = it->second;
        }
    } else if (OptionTree::Has(param, "movie_path")) {
        if (std::optional<std::vector<std::string>> paths = UtilAppData::ConvertArray(param->Item("movie_path")))
            movieFileList = *paths;
    }
    // Testing for the key first leaves the member default in place when it is absent.
    if (OptionTree::Has(param, "movie_play")) isMoviePlay = OptionTree::Flag(param, "movie_play");
    if (OptionTree::Has(param, "dl_movie")) isDlMovie = OptionTree::Flag(param, "dl_movie");
    if (OptionTree::Has(param, "dl_skip")) isDlSkip = OptionTree::Flag(param, "dl_skip");
    if (OptionTree::Has(param, "chara_id")) charaId = OptionTree::Int(param, "chara_id", charaId);
}

HelpCategoryDetailPanelDisplayOption::HelpCategoryDetailPanelDisplayOption(const AppDataPtr& param)
    : PanelDisplayOption(param), helpId(OptionTree::Int(param, "help_id", 0)) {}
