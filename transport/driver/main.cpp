// trnmodel: runs the transport component once, from start to end. No arguments.
#include <cstdio>
#include <exception>

#include "system/errors.h"
#include "transport/common/runstate.h"
#include "transport/driver/tran_run.h"

int main() {
    try {
        quor::trn::tran_run();
    } catch (const quor::StopRun& s) {
        // Records already written stay in the report and diagnostic files.
        quor::trn::norm_unit.flush();
        quor::trn::abnorm_unit.flush();
        quor::trn::allout_unit.flush();
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", s.what());
        return s.code();
    } catch (const quor::FatalError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "trnmodel: %s\n", e.what());
        return quor::FatalError::exit_status;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "trnmodel: %s\n", e.what());
        return 3;
    }
    return 0;
}
