#pragma once
// The table of application errors that screens, the request layer, sound
// downloads and the shop raise, each carried by an AppException to the error
// dialog. The value tree and the SQLite layer use the smaller table kept in
// AppError itself. The records are made once at start-up and never change;
// do not read them from other static initialisers.

#include <vector>

#include "base/AppError.h"

namespace DEFINE_APP {
namespace ERROR {

extern const AppError FE11101;
extern const AppError FE11102;
extern const AppError FE11103;
extern const AppError FE11104;
extern const AppError FE11105;
extern const AppError FE11201;
extern const AppError FE11202;
extern const AppError FE11203;
extern const AppError FE11204;
extern const AppError FE11205;
extern const AppError FE11206;
extern const AppError FE11207;
extern const AppError FE12101;
extern const AppError FE12201;
extern const AppError FE21101;
extern const AppError FE21102;
extern const AppError FE21103;
extern const AppError FE21104;
extern const AppError FE21105;
extern const AppError FE21106;
extern const AppError FE21110;
extern const AppError FE21111;
extern const AppError FE71001;
extern const AppError FE71002;
extern const AppError FE71003;
extern const AppError FE71004;
extern const AppError FE71005;
extern const AppError FE71006;
extern const AppError FE71007;
extern const AppError FE71008;
extern const AppError FE31001;
extern const AppError FE31002;
extern const AppError FE31003;
extern const AppError FE31101;
extern const AppError FE31102;
extern const AppError FE31103;
extern const AppError FE31104;
extern const AppError FE31105;
extern const AppError FE31106;
extern const AppError FE31107;
extern const AppError FE31108;
extern const AppError FE31109;
extern const AppError FE31110;
extern const AppError FE31111;

// Every record of the table, in the order above.
const std::vector<const AppError*>& All();

}  // namespace ERROR
}  // namespace DEFINE_APP
