/*
 * Runs a worker process: it reads its slot, takes the scan settings from the fork or as the first
 * channel message, sets the pixel limit, loads ZBar and attaches the shared budget. It then scans
 * each input, sending page results as they finish and the rest followed by FileDoneMessage, until
 * the run closes the channel.
 */
#include "WorkerMain.h"

#include "Channel.h"
#include "MemoryBudget.h"
#include "PictureScanner.h"
#include "ResultWire.h"
#include "StderrCapture.h"

#include <vel/host/PixelLimit.h>

#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

namespace VelBatch {

namespace {

// Sends the message to the run; a run that is gone ends the worker at once, since nobody is
// left for its results.
void Send(std::string_view message) {
    if (!SendMessage(WorkerChannelFd, message))
        _exit(1);
}

} // namespace

int RunWorker(const char* program, std::span<const char* const> args, const TBatchHooks& hooks,
              const TForkedStart& forked) {
    try {
        if (args.empty())
            throw std::invalid_argument("no worker slot given");
        // std::stoul throws on a non-numeric slot; the catch below turns that into status 1.
        const unsigned slot = static_cast<unsigned>(std::stoul(args[0]));
        if (slot >= TMemoryBudget::MaxSlots)
            throw std::invalid_argument(std::string("worker slot ") + args[0] + " out of range");
        std::optional<TScanSettings> received;
        if (!forked.Settings) {
            const auto settings = ReceiveMessage(WorkerChannelFd);
            if (!settings)
                return 0; // the run ended before it sent them
            received = DecodeSettings(*settings);
        }
        const TScanSettings& scan = forked.Settings ? *forked.Settings : *received;
        Host::SetMaxPicturePixels(scan.MaxPixels);
        LoadZBar(scan.Library);
        TPictureScanner scanner(scan, true, hooks.Annotate);
        TStderrCapture capture;
        scanner.SetCapture(&capture);
        TMemoryBudget budget = TMemoryBudget::Attach(WorkerBudgetFd);
        std::size_t sent = 0;
        // Sending each page as it finishes lets the run keep those pages if this process dies
        // later in the file.
        scanner.SetOnPageDone([&sent](const TPageResult& page) {
            Send(EncodeResults({page}));
            ++sent;
        });
        const auto serve = [&](const TInput& input) {
            sent = 0;
            const TFileResult results = scanner.Scan(input, budget, slot);
            // A file's error was not sent as a page.
            const TFileResult rest(results.begin() + static_cast<std::ptrdiff_t>(sent),
                                   results.end());
            // Only results not sent as pages go here: with 3 pages sent and 4 results, just the
            // fourth, such as the file's error.
            if (!rest.empty())
                Send(EncodeResults(rest));
            // FileDoneMessage tells the run the file is complete, so it stops reading replies for
            // it.
            Send(FileDoneMessage);
        };
        // A forked worker starts on its given input without waiting for a request.
        if (forked.First)
            serve(*forked.First);
        // An empty receive means the run closed the socket, which ends the worker with status 0.
        while (const auto request = ReceiveMessage(WorkerChannelFd))
            serve(DecodeInput(*request));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << program << ": worker process: " << error.what() << '\n';
        return 1;
    }
}

std::optional<int> ServeAsWorker(int argc, char** argv, const TBatchHooks& hooks) {
    if (argc < 2 || std::string_view(argv[1]) != WorkerModeFlag)
        return std::nullopt;
    // argv + 2 skips the program name and WorkerModeFlag, leaving the slot first.
    return RunWorker(argv[0], {argv + 2, static_cast<std::size_t>(argc - 2)}, hooks);
}

} // namespace VelBatch
