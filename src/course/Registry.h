#pragma once

#include <QString>

class RegistryFile;

// The machine-wide settings below Software\Merrow\Korilo: program directories, registered
// courses and their students, switches and remembered directories. Hides the key layout behind
// named properties, keeps at most one key open, reports failing registry calls as debug
// messages, and asks the user to locate a directory whose marker file is missing.
// Property setters are named Let<Property>, since the Set... names belong to the methods that
// select a registered course or student.
class Registry
{
public:
    // Takes its context from the program state: the open (else start-up) course and the
    // signed-in student.
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    QString StudentID() const { return m_studentID; }
    void LetStudentID(const QString& id);
    QString CourseID() const { return m_courseID; }
    void LetCourseID(const QString& id);

    QString WavePath();
    void LetWavePath(const QString& path);
    QString TutorPath();
    QString TutorPathEntry();
    void LetTutorPath(const QString& path);
    QString CoursePath();
    void LetCoursePath(const QString& path);
    QString LabsPath();
    void LetLabsPath(const QString& path);
    QString AnswersPath();
    QString AnswersPathEntry();
    void LetAnswersPath(const QString& path);
    QString DefStudentPath();
    void LetDefStudentPath(const QString& path);
    bool DebugMode();
    bool DemoMode();
    bool MultiUser();
    void LetMultiUser(bool on);
    bool Backdrop();
    void LetBackdrop(bool on);
    QString LastStudentID();
    void LetLastStudentID(const QString& id);
    QString CourseName();
    void LetCourseName(const QString& name);
    QString StudentName();
    void LetStudentName(const QString& name);
    QString StudentPath();
    void LetStudentPath(const QString& path);
    QString Path(const QString& name);
    void LetPath(const QString& name, const QString& path);

    QString GetStudentID(int n);
    bool SetStudentID(const QString& studentID);
    QString GetCourseID(int n);
    bool SetCourseID(const QString& courseID);
    bool AddCourse(const QString& courseID, const QString& courseName, const QString& coursePath,
                   const QString& labsPath, const QString& answersPath);
    bool DelCourse(const QString& courseID);
    bool AddStudent(const QString& studentID, const QString& studentName,
                    const QString& studentPath);
    bool DelStudent(const QString& studentID);

    // Key word of the password scrambler ("PasswordKey" below Tutor 1.0); the built-in word when
    // absent or not eight ASCII letters.
    QString PasswordKey();
    // Where korilon is installed, for the student directory tool to show.
    void LetApplicationPath(const QString& dir);

    long LastResult() const { return m_lastResult; }

private:
    enum class Key { None, Product, Tutor, PlatformPaths, Course, Roster, Student, AppPaths };

    bool OpenKey(Key key, bool create, bool* created = nullptr);
    // Creates the key together with its first values, in one write, and opens it; false on an
    // error, which is reported. A key that exists already gets nothing and stays closed:
    // created is then false.
    bool CreateKeyWithValues(Key key, const QList<std::pair<QString, QString>>& values,
                             bool& created);
    // Whether the IDs the key needs are set and can name keys; reports what is wrong.
    bool HasContext(Key key, bool create);
    void CloseKey();
    QString KeyPath(Key key) const;
    QString ReadValue(Key key, const QString& name, const QString& defaultValue);
    bool ReadSwitch(Key key, const QString& name, bool defaultValue);
    void WriteValue(Key key, const QString& name, const QString& value);
    QString EnumSubKey(Key key, int n);
    QString ReadPathValue(Key key, const QString& name, const QString& defaultDir,
                          const QString& marker, const QString& description, bool check);
    QString StoreCandidate(const QString& name, const QString& candidate);
    bool LocateCandidate(const QString& name, QString& candidate, const QString& marker,
                         const QString& description);
    bool DeleteSubKey(Key parent, const QString& subKey);
    bool CheckRegResult(const QString& operation, long code);
    RegistryFile& File();

    QString m_courseID;
    QString m_studentID;
    Key m_openKey = Key::None;
    QString m_openID;
    QString m_openPath;
    long m_lastResult = 0;
};
