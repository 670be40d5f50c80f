/*
 * Pins the sizes, member counts and a few offsets of the layout table to literal numbers while
 * compiling, so it adds no code to run. The table comes from blocks.def, and an edit there that
 * shifts one of these values stops the build at the matching assert.
 */
#include "system/layout.h"

#include "system/blocks.h"

namespace quor::layout {

// The layout is a file format: these sizes are those of the restart file.
static_assert(block(BlockId::intgblk).storage_bytes() == 2000);
static_assert(block(BlockId::fconblk).storage_bytes() == 316800);
static_assert(block(BlockId::hconblk).storage_bytes() == 323136);
static_assert(block(BlockId::fprcblk).storage_bytes() == 179200);
// 56 overlay slices of 16 * 51 * 4 = 3264 bytes make 182784.
static_assert(block(BlockId::hprcblk).storage_bytes() == 182784);
static_assert(block(BlockId::bprcblk).storage_bytes() == 179200);
static_assert(block(BlockId::xcnvblk).storage_bytes() == 64);
static_assert(block(BlockId::fmsablk).overlay_bytes == 320000);
// Storage is the larger of members and overlay; here the members run 1600 bytes past the overlay's
// 320000.
static_assert(block(BlockId::fmsablk).storage_bytes() == 321600);
static_assert(block(BlockId::fmsbblk).storage_bytes() == 20000);
static_assert(block(BlockId::fmacblk).storage_bytes() == 1280000);
static_assert(block(BlockId::hmacblk).storage_bytes() == 1305600);
static_assert(block(BlockId::hmsablk).overlay_bytes == 189312);
static_assert(block(BlockId::hmsablk).storage_bytes() == 323136);
static_assert(block(BlockId::trintlmarcrudeblk).storage_bytes() == 25200);
static_assert(block(BlockId::trintlmarcoalblk).storage_bytes() == 12800);
static_assert(block(BlockId::trmodeconblk).storage_bytes() == 624000);
static_assert(block(BlockId::trmileconblk).storage_bytes() == 41600);
static_assert(block(BlockId::trtechblk).storage_bytes() == 208000);
static_assert(block(BlockId::trairtechblk).storage_bytes() == 5200);
static_assert(block(BlockId::trairregionblk).storage_bytes() == 16000);
static_assert(block(BlockId::rlabablk).storage_bytes() == 51);
// Counts catch what sizes can miss: hprcblk has 48 members under 56 overlay slices, so one more
// series of slice size would leave its storage unchanged.
static_assert(block(BlockId::fconblk).nmembers == 99 && block(BlockId::hconblk).nmembers == 99);
static_assert(block(BlockId::fprcblk).nmembers == 56 && block(BlockId::hprcblk).nmembers == 48);
static_assert(block(BlockId::bprcblk).nmembers == 48 && block(BlockId::xcnvblk).nmembers == 16);
static_assert(block(BlockId::fmsablk).nmembers == 64 && block(BlockId::fmsbblk).nmembers == 25);
static_assert(block(BlockId::fmacblk).nmembers == 80 && block(BlockId::hmacblk).nmembers == 78);
static_assert(block(BlockId::hmsablk).nmembers == 42);
// A member and its overlay slice: qmgtr is slice 39 of fconequ, macgdpd slice 43 of fmacequ.
static_assert(member("qmgtr").offset == 38u * 16 * 50 * 4);
static_assert(member("macgdpd").offset == 42u * 16 * 50 * 4);
// The member ends flush with the block: 98 * 3200 + 3200 = 316800.
static_assert(member("qfraq").offset + member("qfraq").bytes() == 316800);
static_assert(member("qadummy").offset + member("qadummy").bytes() == 321600);
static_assert(consts.size() == 42);

}  // namespace quor::layout
