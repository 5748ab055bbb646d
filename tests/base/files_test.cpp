// Path surgery, configured-path expansion, whole-file loads, saving, copying and directories.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "base/paths.h"
#include "base/scratch.h"
#include "base/short.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps fixture bytes such as "\r\n" unchanged. The stream closes on return, so the
// contents are on file before the function under test opens it.
void write(const std::string& path, const std::string& bytes) {
    std::ofstream o(path, std::ios::binary);
    o << bytes;
}

// Stream-buffer iterators keep white space, which formatted input would skip. A file that cannot
// be opened reads as an empty string, so a comparison with expected contents fails instead of
// throwing.
std::string read(const std::string& path) {
    std::ifstream i(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(i), {});
}

TEST(FilesTest, PathSurgery) {
    char d[100];
    struct Split {
        const char* path;
        const char* name;
        const char* dir;
    } splits[] = {{"data/img/a.tga", "a.tga", "data/img/"},
                  {"a.tga", "a.tga", "./"},
                  {"data\\a.tga", "a.tga", "data\\"},
                  {"", "", "./"}};
    // The separator stays with the directory half: "data/img/a.tga" splits into "data/img/" and
    // "a.tga". Both slash kinds count, and a path without one gets "./", even the empty path.
    for (const Split& s : splits) {
        strippath(s.path, d, sizeof d);
        EXPECT_STREQ(d, s.name);
        stripfile(s.path, d, sizeof d);
        EXPECT_STREQ(d, s.dir);
    }
    // The size counts the terminator, so 5 leaves room for the four characters "long".
    strippath("dir/longname", d, 5);
    EXPECT_STREQ(d, "long");

    // These functions edit in place. stripextension ignores a dot in a directory name, so
    // "my.dir/file" stays whole. striplastdir cuts at the last slash, so "a/b/" loses just that
    // slash. stripfirstword also drops both blanks after the word and the one at the end.
    struct Edit {
        const char* in;
        void (*op)(char*);
        const char* out;
    } edits[] = {
        {"maps/x.old.dvhm", stripextension, "maps/x.old"},
        {"my.dir/file", stripextension, "my.dir/file"},
        {"a/b/c", striplastdir, "a/b"},
        {"a/b/", striplastdir, "a/b"},
        {"abc", striplastdir, "abc"},
        {"a b\tc", nospace, "a_b_c"},
        {"first  rest of it ", stripfirstword, "rest of it"},
    };
    for (const Edit& e : edits) {
        char s[100];
        // A string literal must not be written to, so each input is copied to a writable array
        // before the edit.
        strcpy(s, e.in);
        e.op(s);
        EXPECT_STREQ(s, e.out) << e.in;
    }

    EXPECT_EQ(matchextension("x.tga", ".tga"), 1);
    EXPECT_EQ(matchextension("x.tga", ".TGA"), 0);
    EXPECT_EQ(matchextension_nocase("x.tga", ".TGA"), 1);
    EXPECT_EQ(matchextension("readme", ".tga"), 0);
    // Unlike stripextension, getextension does not stop at a slash: the dot in the directory name
    // starts the result. Without a dot the result is empty.
    getextension("dir.old/readme", d, sizeof d);
    EXPECT_STREQ(d, ".old/readme");
    getextension("readme", d, sizeof d);
    EXPECT_STREQ(d, "");

    // The trailing blank must go too, or the old extension would not be replaced cleanly:
    // "mymap.txt " becomes "mymap.dvhm".
    char name[32] = "mymap.txt ";
    ensureextension(name, sizeof name, ".dvhm");
    EXPECT_STREQ(name, "mymap.dvhm");

    char s[32] = "file.tga";
    // Zero means the ending was found and removed. The second call finds it gone and returns
    // nonzero, while an empty ending counts as found and changes nothing.
    EXPECT_EQ(striptrailingstr(s, ".tga"), 0);
    EXPECT_STREQ(s, "file");
    EXPECT_NE(striptrailingstr(s, ".tga"), 0);
    EXPECT_EQ(striptrailingstr(s, ""), 0);
    EXPECT_STREQ(s, "file");

    // Local means relative and staying below the start: a leading slash, a leading tilde and a
    // ".." step are refused, and so is a null pointer.
    EXPECT_EQ(fileislocal("maps/a"), 1);
    EXPECT_EQ(fileislocal("/etc"), 0);
    EXPECT_EQ(fileislocal("~x"), 0);
    EXPECT_EQ(fileislocal("a/../b"), 0);
    EXPECT_EQ(fileislocal(nullptr), 0);

    // One call removes all three leading "./" steps, the line end and then the slash that the line
    // end was hiding.
    char p[32] = "./././dir/\r\n";
    cleanpath(p, sizeof p);
    EXPECT_STREQ(p, "dir");
}

TEST(FilesTest, Pathify) {
    const char* oldhome = getenv("HOME");
    // setenv may invalidate the pointer getenv returned, so the value is copied first. After that
    // oldhome is only tested for null, to tell an unset HOME from an empty one.
    std::string home = oldhome ? oldhome : "";
    setenv("HOME", "/home/u", 1);
    setenv("DVH4_TEST_VAR", "/home/u/.dvh4", 1);
    unsetenv("DVH4_TEST_UNSET");
    // An unset variable becomes ".", while a percent sign without a partner is left as it is. A
    // tilde expands at the start of the path and not in "a~/b". Trailing slashes go, except where
    // the slash is the whole path.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"%DVH4_TEST_VAR%/maps", "/home/u/.dvh4/maps"},
        {"%DVH4_TEST_UNSET%/maps", "./maps"},
        {"%NOCLOSE/x", "%NOCLOSE/x"},
        {"~/", "/home/u"},
        {"~", "/home/u"},
        {"~/saves", "/home/u/saves"},
        {"a~/b", "a~/b"},
        {"/x/y//", "/x/y"},
        {"/", "/"},
    };
    for (const Case& c : cases) {
        char buf[200];
        strcpy(buf, c.in);
        // The message about a missing variable goes to stdout, so the capture has to begin before
        // the call and end before the checks.
        testing::internal::CaptureStdout();
        int n = pathify(buf, sizeof buf);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_STREQ(buf, c.out) << c.in;
        EXPECT_EQ(n, static_cast<int>(strlen(c.out)));
        if (strstr(c.in, "UNSET")) {
            EXPECT_EQ(out, "env var 'DVH4_TEST_UNSET' not found\n");
        }
    }
    // The expansion "/home/u" is longer than the buffer: five bytes hold "/hom" and the
    // terminator.
    char cut[5] = "~/";
    pathify(cut, sizeof cut);
    EXPECT_STREQ(cut, "/hom");
    // The environment belongs to the whole process, so later tests would otherwise see the made-up
    // home directory.
    if (oldhome)
        setenv("HOME", home.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(FilesTest, ExistenceAndLoads) {
    ScratchDir dir;
    write(dir / "four", "1234\r\n");
    write(dir / "empty", "");
    EXPECT_EQ(fileexist("%s", (dir / "four").c_str()), 1);
    EXPECT_EQ(fileexist("%s/%s", dir.path.c_str(), "none"), 0);
    EXPECT_EQ(direxist("%s", dir.path.c_str()), 1);
    EXPECT_EQ(direxist("%s", (dir / "four").c_str()), 0);
    // The length counts the two line-end bytes. A missing file gives 0 as well, so 0 alone does
    // not tell missing from empty.
    EXPECT_EQ(filelen("%s", (dir / "four").c_str()), 6);
    EXPECT_EQ(filelen2((dir / "none").c_str()), 0);
    EXPECT_EQ(fileexist_samecase("%s", (dir / "four").c_str()), 1);
    EXPECT_EQ(fileexist_samecase("%s", (dir / "FOUR").c_str()), 0);
    EXPECT_EQ(fileexist_nocase("%s", (dir / "FOUR").c_str()), 1);

    char small[1000];
    // getsmallfile yields a terminated string without the line end, where the loaders below keep
    // each byte.
    getsmallfile((dir / "four").c_str(), small);
    EXPECT_STREQ(small, "1234");

    // The loader leaves the byte count in the global LMlength and adds no terminator, so the block
    // must be compared with memcmp. The caller owns it and releases it with myfree.
    auto* p = static_cast<char*>(myloadmalloc("%s", (dir / "four").c_str()));
    EXPECT_EQ(LMlength, 6);
    EXPECT_EQ(mymemcheck(p), 6) << "the block is exactly the file's size";
    EXPECT_EQ(memcmp(p, "1234\r\n", 6), 0);
    myfree(p);

    // 99 is a marker: finding 0 afterwards proves that the failed load reset LMlength rather than
    // leaving it alone. An empty file gives null here just as a missing one does.
    LMlength = 99;
    EXPECT_EQ(myniceloadmalloc2((dir / "empty").c_str()), nullptr);
    EXPECT_EQ(LMlength, 0);
    EXPECT_EQ(myniceloadmalloc2((dir / "none").c_str()), nullptr);
    p = static_cast<char*>(myniceloadmalloc2((dir / "four").c_str()));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(LMlength, 6);
    myfree(p);

    char part[4] = {};
    // Offset 2 and length 3 select bytes 2 to 4 of "1234\r\n", which are '3', '4' and '\r'. The
    // result is the number of bytes read.
    EXPECT_EQ(loadfilepart((dir / "four").c_str(), 2, 3, part), 3);
    EXPECT_EQ(memcmp(part, "34\r", 3), 0);
}

// A path that is not a regular file is no file: a directory opens for reading on Linux, and on
// ext4 seeks to an "end" of 2 GiB that the loaders once allocated and then overran.
TEST(FilesTest, DirectoriesAreNoFiles) {
    ScratchDir dir;
    const std::string sub = dir / "sub";
    fs::create_directory(sub);
    EXPECT_EQ(fileexist2(sub.c_str()), 0);
    EXPECT_EQ(fileexist("%s", sub.c_str()), 0);
    EXPECT_EQ(direxist2(sub.c_str()), 1);
    EXPECT_EQ(filelen2(sub.c_str()), 0);
    LMlength = 99;
    EXPECT_EQ(myniceloadmalloc2(sub.c_str()), nullptr);
    EXPECT_EQ(LMlength, 0);
    EXPECT_EQ(copyfile(sub.c_str(), (dir / "copy").c_str()), -1);
    EXPECT_FALSE(fs::exists(dir / "copy"));
    // The buffer starts out non-empty so that the check below shows the failed lookup clearing it.
    char value[20] = "x";
    EXPECT_EQ(gettag_file(sub.c_str(), nullptr, "key", value, sizeof value), 0);
    EXPECT_STREQ(value, "");
    // EXPECT_DEATH runs its statement in a child process and matches the child's stderr, so the
    // test goes on afterwards. filecrc dies with the loader's message because it reads the file
    // through that loader.
    EXPECT_DEATH(myloadmalloc2(sub.c_str()), "myloadmalloc: can't open .*sub");
    EXPECT_DEATH(filecrc("%s", sub.c_str()), "myloadmalloc: can't open .*sub");
    char buf[10];
    EXPECT_DEATH(loadfilepart(sub.c_str(), 0, 5, buf), "error opening .*sub");
}

// GoogleTest runs suites whose names end in DeathTest before the others. An empty file is as fatal
// to myloadmalloc2 as a missing one, with the same message, while myniceloadmalloc2 returns null
// for both.
TEST(FilesDeathTest, LoadsOfMissingFilesAreFatal) {
    ScratchDir dir;
    write(dir / "empty", "");
    EXPECT_DEATH(myloadmalloc2((dir / "empty").c_str()), "myloadmalloc: can't open .*empty");
    EXPECT_DEATH(myloadmalloc("%s/none", dir.path.c_str()), "myloadmalloc: can't open");
    char buf[10];
    EXPECT_DEATH(loadfilepart((dir / "none").c_str(), 0, 5, buf), "error opening .*none");
}

TEST(FilesTest, SaveKeepsTheOldFileOnFailure) {
    ScratchDir dir;
    std::string target = dir / "save.dat";
    EXPECT_EQ(savefile(target.c_str(), "first", 5), 1);
    EXPECT_EQ(read(target), "first");
    EXPECT_EQ(putsmallfile(target.c_str(), "second"), 1);
    EXPECT_EQ(read(target), "second");

    // A target whose temporary file cannot be made (its name would pass the system's limit of 255
    // bytes, which holds for root too): the save fails and the old file stays.
    const std::string longname = dir / std::string(250, 'n');
    // The 250-byte name is itself legal, so this plain write works; it is the longer temporary
    // name that fails.
    write(longname, "old contents");
    testing::internal::CaptureStderr();
    EXPECT_EQ(savefile(longname.c_str(), "new", 3), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("savefile: error opening file"), std::string::npos);
    EXPECT_EQ(read(longname), "old contents");

    // A target whose directory cannot take new files (not for root, who may write anywhere).
    fs::create_directory(dir / "ro");
    std::string kept = dir / "ro/kept";
    write(kept, "old contents");
    // Mode 0555 blocks new entries in the directory but leaves kept itself writable, so a save
    // that wrote straight into the file would succeed and lose the old contents.
    chmod((dir / "ro").c_str(), 0555);
    bool rootcanwrite = access((dir / "ro").c_str(), W_OK) == 0;
    testing::internal::CaptureStderr();
    int ok = savefile(kept.c_str(), "new", 3);
    std::string err = testing::internal::GetCapturedStderr();
    if (!rootcanwrite) {
        EXPECT_EQ(ok, 0);
        EXPECT_NE(err.find("savefile: error opening file"), std::string::npos);
        EXPECT_EQ(read(kept), "old contents");
    }
    // Removing kept needs write permission on its directory, so the mode is put back.
    chmod((dir / "ro").c_str(), 0755);

    // A full disc: /dev/full refuses every write, and the rename never happens.
    if (fs::exists("/dev/full")) {
        safefile sf;
        ASSERT_EQ(safefile_open(&sf, target.c_str()), 1);
        // The temporary file's own stream is closed before its pointer is replaced. The short text
        // fits in the stdio buffer, so the write error only shows when the stream is flushed, and
        // the commit has to notice it.
        fclose(sf.f);
        sf.f = fopen("/dev/full", "wb");
        fputs("lost", sf.f);
        EXPECT_EQ(safefile_commit(&sf), 0);
        EXPECT_EQ(read(target), "second");
    }
    int leftovers = 0;
    // The dot at the end of the prefix keeps save.dat itself out of the count. Each matching name
    // adds 1.
    for (auto& e : fs::directory_iterator(dir.path)) leftovers += e.path().filename().string().find("save.dat.") == 0;
    EXPECT_EQ(leftovers, 0) << "no temporary file stays behind";

    appendfile(target.c_str(), "+", 1);
    EXPECT_EQ(read(target), "second+");
}

TEST(FilesTest, CopyMoveAndDirectories) {
    ScratchDir dir;
    write(dir / "src", std::string(25000, 'q'));
    write(dir / "empty", "");
    EXPECT_EQ(copyfile((dir / "src").c_str(), (dir / "dst").c_str()), 25000);
    EXPECT_EQ(read(dir / "dst"), std::string(25000, 'q'));
    // The result is the byte count, -1 when the source cannot be read and -2 when the destination
    // cannot be made. An empty source copies successfully with 0.
    EXPECT_EQ(copyfile((dir / "none").c_str(), (dir / "x").c_str()), -1);
    EXPECT_EQ(copyfile((dir / "src").c_str(), (dir / "nodir/x").c_str()), -2);
    EXPECT_EQ(copyfile((dir / "empty").c_str(), (dir / "e2").c_str()), 0);
    // movefile returns 0 for an empty source and leaves it in place; the source goes only after a
    // move that returns 1.
    EXPECT_EQ(movefile((dir / "empty").c_str(), (dir / "e3").c_str()), 0);
    EXPECT_TRUE(fs::exists(dir / "empty"));
    EXPECT_EQ(movefile((dir / "src").c_str(), (dir / "moved").c_str()), 1);
    EXPECT_FALSE(fs::exists(dir / "src"));

    std::string deep = dir / "a/b/c";
    // Missing parents are created on the way. The result is 1 for a new directory, 0 for one that
    // exists and -1 when a plain file stands in the path.
    EXPECT_EQ(createdir(deep.c_str()), 1);
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(createdir(deep.c_str()), 0);
    write(dir / "file", "x");
    EXPECT_EQ(createdir((dir / "file/sub").c_str()), -1);

    write(dir / "text", "one two one");
    // Both occurrences are replaced, and the file grows from 11 to 15 bytes, so the result cannot
    // be built within the old length.
    EXPECT_EQ(ReplaceStringInFile((dir / "text").c_str(), "one", "three"), 1);
    EXPECT_EQ(read(dir / "text"), "three two three");
}

TEST(FilesTest, Checksum) {
    EXPECT_EQ(datacrc("", 0), 0u);
    // These fixed values pin the algorithm: a change to it would alter checksums for the same
    // data.
    EXPECT_EQ(strcrc("a"), 25185u);
    EXPECT_EQ(strcrc("abc"), 106476771u);
    EXPECT_EQ(strcrc("Hello"), 2389838627u);
    ScratchDir dir;
    write(dir / "hello", "Hello");
    // filecrc loads the file, which sets LMlength, so it must put the caller's value back: 17
    // here, not the 5 bytes of "Hello".
    LMlength = 17;
    EXPECT_EQ(filecrc("%s", (dir / "hello").c_str()), 2389838627u);
    EXPECT_EQ(LMlength, 17);
}

}  // namespace

// A data file's path is the data directory, one slash and the name; a path too long for its buffer
// is cut and terminated (and then does not load) instead of running past it.
TEST(FilesTest, DataFilePaths) {
    struct {
        const char* dir;
        const char* name;
        std::size_t size;
        const char* want;
    } cases[] = {
        {"/d", "monster.trs", 64, "/d/monster.trs"},
        {"", "x.tga", 64, "/x.tga"},
        {"/data", "logo.tga", 8, "/data/l"},
        {"/data", "logo.tga", 1, ""},
    };
    for (const auto& c : cases) {
        char out[64];
        // The filler makes a stray write visible: with size 8, "/data/l" and its terminator fill
        // bytes 0 to 7 and out[8] must still be 'z'.
        memset(out, 'z', sizeof out);
        EXPECT_EQ(joinpath(out, c.size, c.dir, c.name), out);
        EXPECT_STREQ(out, c.want) << c.dir << " " << c.name << " " << c.size;
        // With the full size of 64 there is no byte after the limit to look at.
        if (c.size < sizeof out) {
            EXPECT_EQ(out[c.size], 'z') << "nothing written past the buffer";
        }
    }
    // filepath_data is global, so the whole array is saved and restored for the tests that run
    // later.
    char saved[sizeof filepath_data];
    memcpy(saved, filepath_data, sizeof saved);
    snprintf(filepath_data, sizeof filepath_data, "%s", "/usr/share/dvh4");
    char path[32];
    EXPECT_STREQ(datafile(path, "terrain.trs"), "/usr/share/dvh4/terrain.trs");
    char tiny[12];
    // No size is passed, so the limit comes from the array type: 12 bytes hold the 11 characters
    // of "/usr/share/" and the terminator.
    EXPECT_STREQ(datafile(tiny, "terrain.trs"), "/usr/share/");
    memcpy(filepath_data, saved, sizeof saved);
}
