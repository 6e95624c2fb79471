<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>arkvel::Core</name>
    <message>
        <source>The archiver cannot be found: the folder holding the program is not known.</source>
        <translation>Архиватор не найден: папка программы неизвестна.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a double quote.</source>
        <translation>«%1» нельзя передать архиватору: содержит двойную кавычку.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a control character.</source>
        <translation>«%1» нельзя передать архиватору: содержит управляющий символ.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be determined: %1.</source>
        <translation>Не удаётся открыть окно консоли: не удаётся определить текущую папку: %1.</translation>
    </message>
    <message>
        <source>exited at once with status %1</source>
        <translation>сразу завершился с кодом %1</translation>
    </message>
    <message>
        <source>ended at once by signal %1</source>
        <translation>сразу завершён сигналом %1</translation>
    </message>
    <message>
        <source>ended at once</source>
        <translation>сразу завершился</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 не удалось запустить</translation>
    </message>
    <message>
        <source>%1 started but never ran the console</source>
        <translation>%1 запустился, но так и не выполнил консоль</translation>
    </message>
    <message>
        <source>No terminal emulator was found to open the console window; tried %1.</source>
        <translation>Не найден эмулятор терминала, чтобы открыть окно консоли; проверены: %1.</translation>
    </message>
    <message>
        <source>%1 were not found</source>
        <translation>%1 не найдены</translation>
    </message>
    <message>
        <source>, and </source>
        <translation> и </translation>
    </message>
    <message>
        <source>No terminal emulator could open the console window: %1.</source>
        <translation>Ни один эмулятор терминала не смог открыть окно консоли: %1.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the folder holding the program is not known.</source>
        <translation>Не удаётся открыть окно консоли: папка программы неизвестна.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the program %1 is missing or cannot be run.</source>
        <translation>Не удаётся открыть окно консоли: программа %1 отсутствует или не запускается.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be read: %1.</source>
        <translation>Не удаётся открыть окно консоли: текущая папка недоступна для чтения: %1.</translation>
    </message>
    <message>
        <source>The system folder holding cmd.exe could not be found: %1.</source>
        <translation>Не найдена системная папка с cmd.exe: %1.</translation>
    </message>
    <message>
        <source>Could not start %1 to run %2: %3.</source>
        <translation>Не удалось запустить %1 для выполнения %2: %3.</translation>
    </message>
    <message>
        <source>The command cannot be written in the console&apos;s code page %1.</source>
        <translation>Команду нельзя записать в кодовой странице консоли %1.</translation>
    </message>
    <message>
        <source>it is not valid text</source>
        <translation>это недопустимый текст</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; is not in the console&apos;s code page %2</source>
        <translation>символа «%1» нет в кодовой странице консоли %2</translation>
    </message>
    <message>
        <source>The console window cannot be opened because its copy of the run script, %1, cannot be written: %2.</source>
        <translation>Не удаётся открыть окно консоли: не удаётся записать её копию сценария %1: %2.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a double quote, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>Папка программы %1 содержит двойную кавычку, которую нельзя передать в командной строке. Архиватор и консоль оттуда запустить нельзя.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a control character, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>Папка программы %1 содержит управляющий символ, который нельзя передать в командной строке. Архиватор и консоль оттуда запустить нельзя.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: %2.</source>
        <translation>«%1» нельзя передать архиватору: %2.</translation>
    </message>
    <message>
        <source>the current folder</source>
        <translation>текущей папке</translation>
    </message>
    <message>
        <source>Could not write %1 in %2: %3.</source>
        <translation>Не удалось записать %1 в %2: %3.</translation>
    </message>
    <message>
        <source>The command cannot be written into the run script: it is not valid UTF-8 text.</source>
        <translation>Команду нельзя записать в сценарий: это недопустимый текст UTF-8.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>ошибка %1</translation>
    </message>
</context>
<context>
    <name>arkvel::app::CommandLine</name>
    <message>
        <source>Arkvel Archiver: create, extract and list qzm archives with the console archiver qzm0969.exe.

With an archive (*.qzm), opens the extract wizard at it; with a folder or files of one folder, opens the create wizard with them as the sources.</source>
        <translation>Arkvel Archiver: создание, распаковка и просмотр архивов qzm с помощью консольного архиватора qzm0969.exe.

С архивом (*.qzm) открывает мастер распаковки этого архива; с папкой или файлами из одной папки — мастер создания архива из них.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Показать эту справку.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>Показать версию программы.</translation>
    </message>
    <message>
        <source>An archive, a folder, or files of one folder.</source>
        <translation>Архив, папка или файлы из одной папки.</translation>
    </message>
    <message>
        <source>[paths...]</source>
        <translation>[пути...]</translation>
    </message>
    <message>
        <source>Try &apos;arkvel --help&apos;.</source>
        <translation>Подробнее: «arkvel --help».</translation>
    </message>
    <message>
        <source>Extract each archive into its own folder, keeping its stored folders.</source>
        <translation>Распаковать каждый архив в его собственную папку, сохраняя сохранённые в нём папки.</translation>
    </message>
    <message>
        <source>Extract each archive into a new folder beside it named after it (photos.qzm into photos/), keeping its stored folders.</source>
        <translation>Распаковать каждый архив в новую папку рядом с ним, названную по нему (photos.qzm в photos/), сохраняя сохранённые в нём папки.</translation>
    </message>
    <message>
        <source>List each archive in a console window.</source>
        <translation>Показать содержимое каждого архива в окне консоли.</translation>
    </message>
    <message>
        <source>Test each archive with the archiver, in a console window.</source>
        <translation>Проверить каждый архив архиватором в окне консоли.</translation>
    </message>
    <message>
        <source>Open the create wizard with the paths as its sources, the archive beside them named after the first.</source>
        <translation>Открыть мастер создания с этими путями в качестве источников; архив рядом с ними, названный по первому.</translation>
    </message>
    <message>
        <source>%1 cannot be given together.</source>
        <translation>%1 нельзя указывать вместе.</translation>
    </message>
    <message>
        <source>%1 needs at least one path.</source>
        <translation>Для %1 нужен хотя бы один путь.</translation>
    </message>
</context>
<context>
    <name>arkvel::app::OneClick</name>
    <message>
        <source>%1 is no archive (*.qzm).</source>
        <translation>%1 не является архивом (*.qzm).</translation>
    </message>
    <message>
        <source>Nothing is extracted into the folder %1: it is read-only or belongs to another user. Choose another folder with Extract Archive.</source>
        <translation>В папку %1 ничего не распаковывается: она доступна только для чтения или принадлежит другому пользователю. Выберите другую папку с помощью «Распаковать архив».</translation>
    </message>
    <message>
        <source>run.bat is kept in %1, since %2 is read-only or belongs to another user</source>
        <translation>run.bat находится в %1, так как %2 доступна только для чтения или принадлежит другому пользователю</translation>
    </message>
</context>
<context>
    <name>arkvel::app::Wiring</name>
    <message>
        <source>Looking up</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>%1 does not answer yet.
The action goes on once it does.</source>
        <translation>%1 пока не отвечает.
Действие продолжится, как только придёт ответ.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::DriveList</name>
    <message>
        <source>not responding</source>
        <translation>не отвечает</translation>
    </message>
    <message>
        <source>not ready</source>
        <translation>не готов</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FileNameModel</name>
    <message>
        <source>This name is not valid text, so it cannot be used. Rename the file to use it.</source>
        <translation>Это имя не является допустимым текстом, поэтому его нельзя использовать. Переименуйте файл, чтобы использовать его.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderChooser</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Не удаётся прочитать папку %1.</translation>
    </message>
    <message>
        <source>The drive %1 cannot be read.</source>
        <translation>Не удаётся прочитать диск %1.</translation>
    </message>
    <message>
        <source>Reading folder</source>
        <translation>Чтение папки</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.
The action goes on once its list is complete.</source>
        <translation>Папка %1 ещё читается.
Действие продолжится, когда её список будет готов.</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Чтение</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>Имя %1 не является допустимым текстом, поэтому его нельзя использовать. Переименуйте его.</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.</source>
        <translation>Папка %1 ещё читается.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderList</name>
    <message>
        <source>open folder %1</source>
        <translation>открытая папка %1</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderModel</name>
    <message>
        <source>This name is not valid text, so the folder cannot be used. Rename it to use it.</source>
        <translation>Это имя не является допустимым текстом, поэтому папку нельзя использовать. Переименуйте её, чтобы использовать.</translation>
    </message>
    <message>
        <source>name not valid text, cannot be used</source>
        <translation>недопустимое имя, использовать нельзя</translation>
    </message>
    <message>
        <source>open folder %1</source>
        <translation>открытая папка %1</translation>
    </message>
</context>
<context>
    <name>arkvel::create::NameCheck</name>
    <message>
        <source>The file name must not contain a double quote (&quot;).</source>
        <translation>Имя файла не должно содержать двойную кавычку (&quot;).</translation>
    </message>
    <message>
        <source>The file name must not contain the control character U+%1.</source>
        <translation>Имя файла не должно содержать управляющий символ U+%1.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmOptionen</name>
    <message>
        <source>Bas&amp;ic</source>
        <translation>&amp;Базовое</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>базовое</translation>
    </message>
    <message>
        <source>I&amp;mproved</source>
        <translation>&amp;Хорошее</translation>
    </message>
    <message>
        <source>Improved</source>
        <translation>хорошее</translation>
    </message>
    <message>
        <source>Ad&amp;vanced</source>
        <translation>&amp;Высокое</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>высокое</translation>
    </message>
    <message>
        <source>Options for Archive</source>
        <translation>Параметры архива</translation>
    </message>
    <message>
        <source>Encription</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>&amp;Применить</translation>
    </message>
    <message>
        <source>Apply Encription</source>
        <translation>Применить шифрование</translation>
    </message>
    <message>
        <source>Compressionrate</source>
        <translation>Сжатие</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>При&amp;менить</translation>
    </message>
    <message>
        <source>Apply Compressionrate</source>
        <translation>Применить сжатие</translation>
    </message>
    <message>
        <source>Multivolume</source>
        <translation>Разбиение на тома</translation>
    </message>
    <message>
        <source>Volumesi&amp;ze (KB):</source>
        <translation>Ра&amp;змер тома (КБ):</translation>
    </message>
    <message>
        <source>App&amp;ly</source>
        <translation>Прим&amp;енить</translation>
    </message>
    <message>
        <source>Apply Multivolume</source>
        <translation>Применить разбиение на тома</translation>
    </message>
    <message>
        <source>e.g. floppy disk 1420 KB</source>
        <translation>напр., дискета 1420 КБ</translation>
    </message>
    <message>
        <source>&lt; Bac&amp;k</source>
        <translation>&lt; &amp;Назад</translation>
    </message>
    <message>
        <source>Nothing selected!</source>
        <translation>Ничего не выбрано!</translation>
    </message>
    <message>
        <source>Archive will be encripted with %1</source>
        <translation>Архив будет зашифрован алгоритмом %1</translation>
    </message>
    <message>
        <source>Compressionrate is set to %1</source>
        <translation>Выбрано сжатие: %1</translation>
    </message>
    <message>
        <source>Mulivolumesize of %1 KB is selected!</source>
        <translation>Выбран размер тома %1 КБ!</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmQuell</name>
    <message>
        <source>Select source</source>
        <translation>Выбор источника</translation>
    </message>
    <message>
        <source>source folder box</source>
        <translation>область папки-источника</translation>
    </message>
    <message>
        <source>source file(s) box</source>
        <translation>область файлов-источников</translation>
    </message>
    <message>
        <source>source &amp;folder</source>
        <translation>&amp;папка-источник</translation>
    </message>
    <message>
        <source>source fil&amp;e(s)</source>
        <translation>&amp;файлы-источники</translation>
    </message>
    <message>
        <source>include &amp;subfolders</source>
        <translation>включая &amp;вложенные папки</translation>
    </message>
    <message>
        <source>source folder: drive</source>
        <translation>папка-источник: диск</translation>
    </message>
    <message>
        <source>source folder: folder</source>
        <translation>папка-источник: папка</translation>
    </message>
    <message>
        <source>source file(s)</source>
        <translation>файлы-источники</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Назад</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>&amp;Создать архив</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Не удаётся прочитать папку %1.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmZiel</name>
    <message>
        <source>Create Archive</source>
        <translation>Создание архива</translation>
    </message>
    <message>
        <source>&amp;target folder for Archive:</source>
        <translation>Папка &amp;для архива:</translation>
    </message>
    <message>
        <source>&amp;filename:</source>
        <translation>&amp;Имя:</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>П&amp;араметры</translation>
    </message>
    <message>
        <source>file suffix (.qzm) isn&apos;t needed.</source>
        <translation>расширение (.qzm) указывать не нужно.</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>Да&amp;лее &gt;</translation>
    </message>
    <message>
        <source>target folder for Archive: drive</source>
        <translation>папка для архива: диск</translation>
    </message>
    <message>
        <source>target folder for Archive: folder</source>
        <translation>папка для архива: папка</translation>
    </message>
    <message>
        <source>Please enter filename!</source>
        <translation>Введите имя файла!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ArchiveChooser</name>
    <message>
        <source>&amp;Open Archive:</source>
        <translation>&amp;Архив:</translation>
    </message>
    <message>
        <source>Open Archive: drive</source>
        <translation>Открыть архив: диск</translation>
    </message>
    <message>
        <source>Open Archive: folder</source>
        <translation>Открыть архив: папка</translation>
    </message>
    <message>
        <source>Open Archive: file</source>
        <translation>Открыть архив: файл</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ExtractWizard</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Не удаётся прочитать папку %1.</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmLOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Открыть архив</translation>
    </message>
    <message>
        <source>&amp;List it!</source>
        <translation>&amp;Показать!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Открыть архив</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>Да&amp;лее &gt;</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmXtra</name>
    <message>
        <source>Extract to?</source>
        <translation>Куда распаковать?</translation>
    </message>
    <message>
        <source>E&amp;xtract to:</source>
        <translation>&amp;Распаковать в:</translation>
    </message>
    <message>
        <source>&amp;actual folder</source>
        <translation>&amp;текущая папка</translation>
    </message>
    <message>
        <source>save &amp;full path info</source>
        <translation>сохранять &amp;пути</translation>
    </message>
    <message>
        <source>&amp;Extract it!</source>
        <translation>Ра&amp;спаковать!</translation>
    </message>
    <message>
        <source>Extract to: drive</source>
        <translation>Распаковать в: диск</translation>
    </message>
    <message>
        <source>Extract to: folder</source>
        <translation>Распаковать в: папка</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::Console</name>
    <message>
        <source>Create %1</source>
        <extracomment>The console window&apos;s title and heading; %1 is one archive or several, separated by commas.</extracomment>
        <translation>Создание: %1</translation>
    </message>
    <message>
        <source>Extract %1</source>
        <translation>Распаковка: %1</translation>
    </message>
    <message>
        <source>List %1</source>
        <translation>Содержимое: %1</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>Проверка: %1</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::PathRequest</name>
    <message>
        <source>the source step takes one folder or files of one folder.</source>
        <translation>источником может быть одна папка или файлы из одной папки.</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>Имя %1 не является допустимым текстом, поэтому его нельзя использовать. Переименуйте его.</translation>
    </message>
    <message>
        <source>Nothing was given to open.</source>
        <translation>Не указано, что открыть.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 не существует.</translation>
    </message>
    <message>
        <source>%1 and %2 are two folders: %3</source>
        <translation>%1 и %2 — две папки: %3</translation>
    </message>
    <message>
        <source>%1 is a folder and %2 a file: %3</source>
        <translation>%1 — папка, а %2 — файл: %3</translation>
    </message>
    <message>
        <source>%1 and %2 lie in different folders: %3</source>
        <translation>%1 и %2 лежат в разных папках: %3</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>именованный канал</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>специальный файл</translation>
    </message>
    <message>
        <source>%1 is %2, not a file or folder, so it cannot be used.</source>
        <translation>%1 — это %2, а не файл или папка, поэтому его нельзя использовать.</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmHaupt</name>
    <message>
        <source>Extract %1</source>
        <translation>Распаковать %1</translation>
    </message>
    <message>
        <source>Create an archive of the folder %1</source>
        <translation>Создать архив из папки %1</translation>
    </message>
    <message>
        <source>Create an archive of %1</source>
        <translation>Создать архив из %1</translation>
    </message>
    <message numerus="yes">
        <source>Create an archive of %n files</source>
        <translation>
            <numerusform>Создать архив из %n файла</numerusform>
            <numerusform>Создать архив из %n файлов</numerusform>
            <numerusform>Создать архив из %n файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>Create Archive picture</source>
        <translation>Рисунок «Создать архив»</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>&amp;Создать архив</translation>
    </message>
    <message>
        <source>Extract Archive picture</source>
        <translation>Рисунок «Распаковать архив»</translation>
    </message>
    <message>
        <source>&amp;Extract Archive</source>
        <translation>&amp;Распаковать архив</translation>
    </message>
    <message>
        <source>List Archive picture</source>
        <translation>Рисунок «Просмотр архива»</translation>
    </message>
    <message>
        <source>&amp;List Archive</source>
        <translation>&amp;Просмотр архива</translation>
    </message>
    <message>
        <source>GUI coded and designed by</source>
        <translation>Интерфейс разработали</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>участники Arkvel</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Рисунок Arkvel Archiver</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>&amp;Functions</source>
        <translation>&amp;Функции</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>Функции</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Инфо</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Looking the files up...</source>
        <translation>Поиск файлов...</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmInfo</name>
    <message>
        <source>Infos to Arkvel Archiver</source>
        <translation>Об Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Рисунок Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver is the graphical front end for the QZM Archiver, which has only a console interface. It was made to ease building archives.</source>
        <translation>Arkvel Archiver — графическая оболочка для QZM Archiver, у которого есть только консольный интерфейс. Она создана, чтобы упростить создание архивов.</translation>
    </message>
    <message>
        <source>Console archiver: QZM Archiver (qzm0969.exe), by the QZM Archiver authors.</source>
        <translation>Консольный архиватор: QZM Archiver (qzm0969.exe), авторы QZM Archiver.</translation>
    </message>
    <message>
        <source>design and codings:</source>
        <translation>дизайн и код:</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>участники Arkvel</translation>
    </message>
    <message>
        <source>special thanks to:</source>
        <translation>благодарим:</translation>
    </message>
    <message>
        <source>everyone who tested it</source>
        <translation>всем, кто тестировал</translation>
    </message>
    <message>
        <source>the QZM Archiver authors</source>
        <translation>авторам QZM Archiver</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Назад</translation>
    </message>
</context>
</TS>
