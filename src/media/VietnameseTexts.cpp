/*
 * Fills the shared text table with Vietnamese wording, one set call for each id from 1 to 450,
 * then replaces two entries for one client type. Values come in three shapes, a single string, a
 * Texts list or a TextLists list of lists, and the shape belongs to the id just as the wording
 * does. Nearly all values are literals; entries 76 and 185 are built from the two class-level
 * strings, and the client type is read from SystemUtil. The table holds what those three were when
 * loadTexts ran, so a later change to them shows only after another fill.
 */
#include "media/VietnameseTexts.h"

#include "base/SystemUtil.h"

// Ids are the contract here: they run without gaps, so a new text needs a new id and renumbering
// would shift meanings. List positions count too; entry 114 keeps ten elements like 113 by ending
// in five empty strings. Spaces and line breaks inside values are part of them: 54 ends and 55
// begins with a space around the piece that goes between. With the starting siteText, entry 76
// ends in its two lines within brackets. The client type 7 block must stay last, since it replaces
// 107 and 397 set earlier; other entries, such as 220 to 222, are the same for every client type.
void VietnameseTexts::loadTexts() {
    set(1, "Bạn có muốn đổi máy chủ khác không?");
    set(2, "Chọn máy chủ mặc định");
    set(3, "Thắng/Thua: ");
    set(4, "Tới Ostrel (Hành tinh Dumar) để học tuyệt kỹ");
    set(5, "Khi đạt tối đa thành thạo, hãy đến Ostrel (Hành tinh Dumar) để nâng cấp tuyệt kỹ");
    set(6, "Thành thạo");
    set(7, "Xóa tài khoản");
    set(8, "Hôm nay bạn đã nạp nhiều ngọc. Ngày mai hãy nạp tiếp nhé!");
    set(9, "Khi bán thành công sẽ nhận lại Hồng Ngọc không phải Ngọc, bạn có muốn tiếp tục kí gửi?");
    set(10, "Sử dụng");
    set(11, "Mở khóa");
    set(12, "Sổ sưu tầm");
    set(13, "Bạn không đủ");
    set(14, "Nạp Ngọc");
    set(15, "Chức năng tạm dừng để bảo trì");
    set(16, "tầng");
    set(17, "Con số may mắn");
    set(18, "Tự động hồi sinh");
    set(19, "Chức năng auto");
    set(20, "Chơi tiếp");
    set(21, "Tấn công");
    set(22, "Bảo vệ");
    set(23, "Đi theo");
    set(24, "Trạng thái");
    set(25, "Về nhà");
    set(26, "Đệ tử");
    set(27, "Máy chủ tắt hoặc mất sóng");
    set(28, "Cấu hình thấp");
    set(29, "Cấu hình cao");
    set(30, "Úm ba la xì bùa...");
    set(31, "Chúc con may mắn lần sau");
    set(32, "Chúc mừng con nhé");
    set(33, "Bàn phím ảo");
    set(34, "Bàn phím ảo");
    set(35, "Bàn phím ảo");
    set(36, "Mã bảo vệ");
    set(37, "Nhập mã bảo vệ");
    set(38, "Mã bảo vệ phải có độ dài là 6 số.");
    set(39, "Đăng kí để bảo vệ tài khoản");
    set(40, "Âm thanh");
    set(41, "Âm thanh");
    set(42, "Đang đăng ký");
    set(43, "Đang gửi tin nhắn..");
    set(44, "Đã gửi tin nhắn, xin chờ tin nhắn xác nhận.");
    set(45, "Không thể gởi tin nhắn. Xin kiểm tra tiền và thử khởi động lại game.");
    set(46, "Gửi tin nhắn thành công");
    set(47, "Không thể gửi tin nhắn");
    set(48, "Chúc mừng bạn đã gởi tin nhắn dự đoán thành công.");
    set(49, "Tin nhắn gửi không thành công.");
    set(50, "Mật khẩu phải có độ dài là 6 ký tự.");
    set(51, "Mật khẩu bảo vệ chỉ cho nhập số.");
    set(52, "Nhập mật khẩu bảo vệ");
    set(53, "Đổi tài khoản");
    set(54, "Bạn đã từng chơi và có tài khoản Ambrel Online ở máy chủ ");
    set(55, " từ trước ?");
    set(56, "Bạn chưa nhập email hoặc số di động.");
    set(57, "Bạn chưa nhập mật khẩu");
    set(58, "Tên tài khoản phải nhiều hơn 5 ký tự");
    set(59, "Số di động không hợp lệ. Xin nhập theo mẫu 0912345678 hoặc 84918765432");
    set(60, "Email không hợp lệ. Xin nhập theo mẫu abc@example.com hoặc abc@example.net");
    set(61, "Đăng ký\ntài khoản\nmới");
    set(62, "Chọn\nmáy chủ");
    set(63, "Chọn máy chủ");
    set(64, "Quên M.khẩu");
    set(65, "Mật khẩu");
    set(66, Texts{"Chưa có tài khoản xin", "chọn menu đăng ký."});
    set(67, "Tin nhắn");
    set(68, Texts{"Tin", "nhắn"});
    set(69, "Không có tin nhắn");
    set(70, "Bạn có muốn huỷ chức năng bảo vệ tài khoản không ?");
    set(71, "Kiểm tra chính xác để lấy lại được tài khoản nếu sau này quên mật khẩu\n");
    set(72, "Tài khoản");
    set(73, "Địa chỉ mail");
    set(74, "TK");
    set(75, "MK");
    set(76, "Để lấy lại mật khẩu, hãy liên hệ Tarsin tại Box Zalo (" + siteText + ")");
    set(77, "Ambrel");
    set(78, "Nhân vật");
    set(79, "Tài khoản");
    set(80, "Máy chủ");
    set(81, "Bạn chưa nhập tên nhân vật");
    set(82, "Tên nhân vật quá ngắn");
    set(83, "Tên nhân vật không được quá 15 kí tự");
    set(84, "Nhân vật cần đổi tên");
    set(85, "Tên nhân vật");
    set(86, "Đăng nhập");
    set(87, "Đ.Nhập");
    set(88, "Đăng ký");
    set(89, "Chờ");
    set(90, "Xin chờ");
    set(91, "Đang kết nối");
    set(92, "Đang đăng nhập");
    set(93, "Đang tải... ");
    set(94, "Đang tải ");
    set(95, "Chọn");
    set(96, "Có lỗi xảy ra, xin vui lòng khởi động lại game.");
    set(97, "Có lỗi xảy ra.");
    set(98, "Mất kết nối với máy chủ ");
    set(99, "Không thể kết nối, xin kiểm tra lại GPRS/3G/Wifi.");
    set(100, "Cập nhật");
    set(101, "Đổi khu vực");
    set(102, "Chọn khu vực");
    set(103, "Website\ndiễn đàn");
    set(104, "Máy chủ");
    set(105, "Hành tinh");
    set(106, Texts{"Hành trang", "Kỹ năng", "Tiềm năng", "Thông tin", "Trang bị"});
    set(107, Texts{"Trái đất", "Veltar", "Korvan"});
    set(108, Texts{
                 "Thách đấu",
                 "Luyện tập",
                 "Cừu sát",
                 "Kết bạn",
                 "Mời vào bang",
                 "Phục hồi",
                 "Xem thông tin",
                 "Chat riêng",
                 "Mời vào tộc",
                 "Chặn xin vào tộc"});
    set(109, TextLists{{"Nhiệm", "Vụ"}, {"Hành", "Trang"}, {"Kỹ", "Năng"}, {"Chức", "Năng"}});
    set(110, TextLists{
                 {"Nhiệm", "Vụ"},
                 {"Hành", "Trang"},
                 {"Kỹ", "Năng"},
                 {"Bang", "Hội"},
                 {"Chức", "Năng"}});
    set(111, TextLists{{"Đệ", "Tử"}, {"Thông", "Tin"}, {"Trạng", "Thái"}, {"Hành", "Trang"}});
    set(112, TextLists{{"Đệ", "Tử"}, {"Thông", "Tin"}, {"Trạng", "Thái"}});
    set(113, Texts{
                 "Vào\nphím 1",
                 "Vào\nphím 2",
                 "Vào\nphím 3",
                 "Vào\nphím 4",
                 "Vào\nphím 5",
                 "Vào\nphím 6",
                 "Vào\nphím 7",
                 "Vào\nphím 8",
                 "Vào\nphím 9",
                 "Vào\nphím 0"});
    set(114, Texts{
                 "Vào\nphím 7",
                 "Vào\nphím 8",
                 "Vào\nphím 9",
                 "Vào\nphím 10",
                 "Vào\nphím 11",
                 "",
                 "",
                 "",
                 "",
                 ""});
    set(115, "Chiêu đánh hiện tại của bạn chưa nâng cấp độ");
    set(116, "Đã hết đậu thần. Cậu hãy về thu hoạch thêm");
    set(117, "Bạn đang ở khu vực này");
    set(118, Texts{
                 "Hãy đi tìm ",
                 " ở ",
                 " để nhận nhiệm vụ.",
                 "Bạn đã hoàn thành hết nhiệm vụ phiên bản này, vui lòng chờ cho đến khi ra phiên bản tiếp theo."});
    set(119, Texts{"Kiệt sức", "Chờ", "Về nhà", "Hồi sinh\nngay\n(1 ngọc)"});
    set(120, Texts{"Bản đồ", "Nhiệm vụ", "Gia tộc"});
    set(121, Texts{
                 "Đậu thần dùng để tăng KI và HP ngay lập tức",
                 "Bạn chỉ mang theo người được 10 hạt đậu. Nếu muốn mang nhiều hơn, hãy xin từ bạn bè trong Bang",
                 "Tất cả các sách kỹ năng đều có thể học miễn phí tại Kestrin, khi bạn có đủ điểm tiềm năng",
                 "Bạn không thể bay, dùng kỹ năng, nếu hết KI",
                 "Tấn công quái vật cùng bạn bè trong Bang sẽ mang lại nhiều điểm tiềm năng hơn đánh một mình",
                 "Tập luyện với bạn bè tại khu vực thích hợp sẽ mang lại nhiều điểm tiềm năng hơn đánh quái vật",
                 "Khi được nâng cấp, đậu thần sẽ phục hồi nhiều HP và KI hơn",
                 "Vào trò chơi đều đặn mỗi ngày để nhận được Ngọc miễn phí",
                 "Đùi gà sẽ phục hồi 100% HP, KI. Cà chua phục hồi 100% KI. Cà rốt phục hồi 100% HP",
                 "Cây đậu thần kết một hạt sau một thời gian, cho dù bạn đang offline",
                 "Sau 3 ngày không tham gia trò chơi, bạn sẽ bị giảm sức mạnh do lười luyện tập",
                 "Bạn sẽ giảm thể lực khi đánh quái, nhưng sẽ tăng lại thể lực khi không đánh nữa",
                 "Khi nào hết ngọc, bạn hãy đến chỗ Bò Mộng"});
    set(122, "Sau khi gia nhập vào lớp học, thì có thể nhận nhiệm vụ từ hiệu trưởng");
    set(123, "Số seri");
    set(124, "Mã thẻ");
    set(125, "Nạp thẻ Vina, Mobi, Viettel, Gate");
    set(126, "Nạp thẻ");
    set(127, "Vui lòng nhập số serial");
    set(128, "Vui lòng nhập mã code");
    set(129, "Tỉ");
    set(130, "Tr");
    set(131, "Menu");
    set(132, "Đóng");
    set(133, "Bật");
    set(134, "Tắt");
    set(135, "Kích hoạt");
    set(136, "Xóa");
    set(137, "Xem");
    set(138, "Tiếp tục");
    set(139, "Tiếp theo");
    set(140, "Sử dụng");
    set(141, "Sắp xếp");
    set(142, "Có");
    set(143, "Không");
    set(144, "Thoát");
    set(145, "Chat");
    set(146, "Trả thù");
    set(147, "OK");
    set(148, "Thử lại");
    set(149, "Bỏ");
    set(150, "Nhớ");
    set(151, "Đồng ý");
    set(152, "Hủy");
    set(153, "Chọn");
    set(154, "Đi vào");
    set(155, "Mở link");
    set(156, "Bạn có muốn thoát game không ?");
    set(157, "Tạo mới");
    set(158, "Đóng");
    set(159, "Đã khóa");
    set(160, "Tiêu diệt");
    set(161, "Bắt tà thú");
    set(162, "Không khóa");
    set(163, "vàng");
    set(164, "ngọc");
    set(165, "hồng ngọc");
    set(166, "Điểm hiếu chiến của bạn hiện tại là ");
    set(167, " bắt đầu cừu sát bạn");
    set(168, "Không đủ KI để sử dụng");
    set(169, "Bạn nhận được");
    set(170, "tháng");
    set(171, "tuần");
    set(172, "ngày");
    set(173, "giờ");
    set(174, "giây");
    set(175, "phút");
    set(176, "Bạn học được ");
    set(177, "Hạng");
    set(178, "Năng động");
    set(179, "Bạn bè");
    set(180, "Kẻ thù");
    set(181, "Không có bạn bè");
    set(182, "Chat thế giới");
    set(183, "Đổi cờ");
    set(184, "Thông báo Boss");
    set(185, modFunctionsCaption);
    set(186, "Cấu hình");
    set(187, "Cao");
    set(188, "Vừa");
    set(189, "Thấp");
    set(190, "Tăng đồ họa (cho máy mạnh)");
    set(191, "Giảm đồ họa (cho máy yếu)");
    set(192, "Thông báo từ máy chủ");
    set(193, "Thông báo từ máy chủ");
    set(194, "Màn hình lớn");
    set(195, "Màn hình nhỏ");
    set(196, "Bạn có muốn thoát game để thay đổi cỡ màn hình không ?");
    set(197, "Hào quang đặc biệt");
    set(198, "Hào quang đặc biệt");
    set(199, "Hào quang sức mạnh");
    set(200, "Hào quang sức mạnh");
    set(201, "Phụ kiện");
    set(202, "Hiện phụ kiện");
    set(203, "Rương đồ");
    set(204, Texts{"Rương", "Đồ"});
    set(205, Texts{"Hành", "Trang"});
    set(206, Texts{"Kết", "hợp"});
    set(207, Texts{"Bản", "đồ"});
    set(208, Texts{"Item", "cho"});
    set(209, Texts{"Item", "nhận"});
    set(210, Texts{"Khu", "Vực"});
    set(211, "Khu vực");
    set(212, "Bản đồ");
    set(213, "Item nhận");
    set(214, "Item");
    set(215, "Cho");
    set(216, "Nhận");
    set(217, "Nhận tất");
    set(218, "Chưa có bản đồ cho khu vực này");
    set(219, "Hãy đến vị trí chớp nháy trên bản đồ để làm nhiệm vụ");
    set(220, "Dành cho Trái Đất\n");
    set(221, "Dành cho Veltar\n");
    set(222, "Dành cho Korvan\n");
    set(223, "Hạn dùng");
    set(224, "Sức mạnh yêu cầu");
    set(225, "Sức mạnh của bạn");
    set(226, "Đã dùng");
    set(227, "ô");
    set(228, "vĩnh viễn");
    set(229, "Chưa nâng cấp");
    set(230, "Không thể nâng cấp");
    set(231, "Nâng cấp");
    set(232, "Đang nâng cấp");
    set(233, "Gán ô\nphím tắt");
    set(234, "Vào ô\nthứ ");
    set(235, "Cất vào\nrương");
    set(236, "Cất vào rương");
    set(237, "Nhấn phím # để chat");
    set(238, "Nhấn phím c để chat");
    set(239, "Nói chuyện");
    set(240, "Hụt");
    set(241, "Cho");
    set(242, "Nhận");
    set(243, "Nhấn 2 lần");
    set(244, "Có thể thu hoạch");
    set(245, "Nhấn Y để đồng ý (");
    set(246, "Nhấn # để đồng ý (");
    set(247, "Xin khởi động lại game để cập nhật dữ liệu");
    set(248, "Đang online");
    set(249, "Đang offline");
    set(250, "Kết bạn");
    set(251, "Chat player");
    set(252, "Chat với");
    set(253, "Capsule cho bang");
    set(254, "Capsule cá nhân");
    set(255, "Capsule bang");
    set(256, "Cho đậu");
    set(257, "Nhận đậu");
    set(258, "Xin đậu");
    set(259, " lần");
    set(260, "Đã nhận");
    set(261, "Sức mạnh");
    set(262, "Ngày gia nhập");
    set(263, "Bang chủ");
    set(264, "Phó bang");
    set(265, "Điểm sức mạnh");
    set(266, "Thành viên");
    set(267, Texts{"Thành", "viên"});
    set(268, Texts{"Chat", "bang"});
    set(269, Texts{"Rời", "bang"});
    set(270, Texts{"Lập", "bang"});
    set(271, Texts{"Tìm", "bang"});
    set(272, Texts{"Khẩu", "hiệu"});
    set(273, Texts{"Biểu", "tượng"});
    set(274, Texts{"Xin", "đậu"});
    set(275, "Cấp");
    set(276, "Ngày thành lập: ");
    set(277, "Danh sách bang");
    set(278, "Lập");
    set(279, "Tìm");
    set(280, "Rời");
    set(281, "Chưa vào bang");
    set(282, Texts{
                 "Hiện tại bang chỉ có",
                 " 1 thành viên là bạn.",
                 " Xin chờ có người xin vào.",
                 " Bạn có thể chọn vào nhân vật",
                 " khác để mời họ vào bang"});
    set(283, "Nhập tên bang");
    set(284, "Tên bang");
    set(285, "Chat bang");
    set(286, "Nhập tên bang cần tạo");
    set(287, "Nhập khẩu hiệu bang");
    set(288, "Bạn có muốn xin vào bang ");
    set(289, "Chọn biểu tượng bang");
    set(290, "Xin vào");
    set(291, "Xem thành\nviên");
    set(292, "Phong\nphó bang");
    set(293, "Phong\nchủ bang");
    set(294, "Cắt chức");
    set(295, "Loại thành viên");
    set(296, "Bạn hãy nhập tên bang");
    set(297, "Bạn hãy nhập khẩu hiệu bang");
    set(298, "Không tìm thấy bang");
    set(299, "trước");
    set(300, "Đang tìm bang");
    set(301, "Giao dịch");
    set(302, " chưa khóa giao dịch");
    set(303, "Chưa khóa giao dịch");
    set(304, " đã khóa giao dịch");
    set(305, "Đã khóa giao dịch");
    set(306, "Khóa giao dịch");
    set(307, "Chờ đối thủ khóa");
    set(308, "Nhất nút 'Xong'");
    set(309, "Bỏ ra đất");
    set(310, "Tách");
    set(311, "Xong");
    set(312, "Đối phương");
    set(313, "Bạn");
    set(314, "Khóa");
    set(315, "Số tiền giao dịch");
    set(316, "Lấy ra");
    set(317, "Bỏ ra");
    set(318, "Sử dụng\ncho\nđệ tử");
    set(319, "Rút xu");
    set(320, "Cất xu");
    set(321, "Chuyển xu");
    set(322, "Cất vào");
    set(323, "Bán");
    set(324, "Bán nhiều");
    set(325, "Bán hết");
    set(326, "Mua");
    set(327, "Mua nhiều");
    set(328, "Nhập số tiền muốn giao dịch");
    set(329, "Nhập số tiền");
    set(330, "Nhập sai số tiền, vui lòng nhập lại");
    set(331, "Bạn không đủ tiền, vui lòng nhập lại");
    set(332, "Nhập số lượng muốn giao dịch");
    set(333, "Nhập số lượng");
    set(334, "Nhập sai số lượng, vui lòng nhập lại");
    set(335, "Đã có vật phẩm này");
    set(336, "Vui lòng mở khóa trước khi sử dụng vật phẩm để giao dịch");
    set(337, "gốc");
    set(338, "cần");
    set(339, "Đủ");
    set(340, "Miễn phí");
    set(341, "Miễn");
    set(342, "phí");
    set(343, "Chọn vật phẩm");
    set(344, "Bất kì");
    set(345, "Xin chào!");
    set(346, "Cậu muốn mua gì?");
    set(347, "Con muốn học gì?");
    set(348, "Bạn có chắc muốn giao dịch với những vật phẩm trên không ?");
    set(349, "Học với");
    set(350, "Mua bằng");
    set(351, "Không thể thực hiện khi đang kiệt sức");
    set(352, "Sử dụng\nđể\nkết hợp");
    set(353, "Sử dụng\nđể\ngiao dịch");
    set(354, "Bạn không đủ ngọc để chat kênh thế giới");
    set(355, "Chat kênh thế giới");
    set(356, " muốn giao dịch với bạn, bạn có đồng ý không ?");
    set(357, "Bạn vừa nâng cấp ");
    set(358, " sang cấp ");
    set(359, "tiềm năng đến Ostrel học");
    set(360, "tiềm năng đến Sư phụ để học");
    set(361, "Điểm tiềm năng");
    set(362, "Điểm thành tích");
    set(363, "tăng");
    set(364, "Tăng");
    set(365, "Bạn chỉ có ");
    set(366, " điểm tiềm năng. Hãy luyện tập thêm để có đủ ");
    set(367, "Bạn có muốn dùng ");
    set(368, " tiềm năng để tăng vào ");
    set(369, " HP không?");
    set(370, " KI không?");
    set(371, " sức đánh không?");
    set(372, " giáp không?");
    set(373, " chí mạng không?");
    set(374, "Khi có ");
    set(375, " tiềm năng, bạn sẽ được nâng cấp miễn phí ");
    set(376, ". Ngoài ra bạn có thể mua Bí Kíp từ Tesik để học nhanh");
    set(377, "HP");
    set(378, "KI");
    set(379, "Sức đánh");
    set(380, "Giáp");
    set(381, "Thể lực");
    set(382, "Chí mạng");
    set(383, "Cấp độ");
    set(384, "KI tiêu hao: ");
    set(385, "Hồi chiêu");
    set(386, "miligiây");
    set(387, "Đã đạt cấp tối đa");
    set(388, "Cấp kế cần ");
    set(389, "tiềm năng");
    set(390, "Tiềm năng");
    set(391, "Chưa học");
    set(392, "Để học cần ");
    set(393, "Học");
    set(394, "để tăng 20 HP gốc");
    set(395, "để tăng 20 MP gốc");
    set(396, "để tăng 1 sức mạnh gốc");
    set(397, TextLists{
                 {"Gavrel", "Dovrik", "Teslan"},
                 {"Pharo", "Venmar", "Usket"},
                 {"Bromel", "Sivan", "Oruvet"}});
    set(398, "HP và KI đã đầy, không cần dùng đậu thần");
    set(399, "Địa điểm nhiệm vụ");
    set(400, "Không có nhiệm vụ");
    set(401, "Hoàn thành, thưởng ");
    set(402, "Nhiệm vụ thành tích");
    set(403, "Trang bị");
    set(404, "Bạn muốn làm gì");
    set(405, "Chọn");
    set(406, "Chọn");
    set(407, "Chọn nơi muốn đến");
    set(408, "Chọn để ẩn chat thế giới");
    set(409, "Chọn để hiện chat thế giới");
    set(410, "Chơi game");
    set(411, "Không có kẻ thù");
    set(412, "Kí gửi");
    set(413, "Bán bằng\nvàng");
    set(414, "Bán bằng\nngọc");
    set(415, "Bán bằng vàng");
    set(416, "Bán bằng ngọc");
    set(417, "Hủy\nkí gửi");
    set(418, "Nhận tiền");
    set(419, "Đang bán");
    set(420, "Đã bán");
    set(421, "Số lượng");
    set(422, "Up Top");
    set(423, "Trang");
    set(424, "Kéo xuống để cập nhật thêm");
    set(425, "Kéo lên để cập nhật thêm");
    set(426, "Chưa có vật phẩm rao bán");
    set(427, "Nạp tiền");
    set(428, "Bạn phải hoàn thành nhiệm vụ thứ 11 mới có thể nạp tiền");
    set(429,
        "Bạn sẽ mất tài khoản đang chơi và không thể khôi phục được nếu đổi tài khoản khác, bạn có đồng ý không ?");
    set(430, "Vui lòng nhập số điện thoại hoặc địa chỉ email,sau đó nhập mật khẩu để tạo tài khoản mới");
    set(431, "Còn lại");
    set(432, "Tăng tốc");
    set(433, "Bạn có đến tương lai ngay bây giờ với giá 1 ngọc không ?");
    set(434, "Chưa có tài khoản");
    set(435, "Vui lòng tải dữ liệu để chơi");
    set(436, "Hủy");
    set(437, "Tải dữ liệu");
    set(438, "Xóa dữ liệu");
    set(439,
        "Bạn cần xóa trong trường hợp có lỗi tải dữ liệu. Khi xóa xong, bạn phải tải lại toàn bộ để có thể chơi.");
    set(440, "Đăng Ký Tài Khoản");
    set(441, "Chơi Tài Khoản");
    set(442, "Vui lòng nhập đủ thông tin");
    set(443, "Chưa đăng ký");
    set(444, "Nhận ngọc");
    set(445, "Hợp thể");
    set(446,
        "Bạn có chắc muốn kết hợp vĩnh viễn với đệ tử của mình không? Bạn sẽ mất đệ tử và toàn bộ trang bị đệ tử đang mặc, toàn bộ sức mạnh của đệ tử sẽ chuyển thành tiềm năng của bạn");
    set(447, "Hợp thể vĩnh viễn");
    set(448, "Xin chúc mừng, bạn đã giành được giải thưởng Con số may mắn");
    set(449, "Dịch \nchuyển tới");
    set(450, "Bạn có chắc muốn nhặt vật phẩm này không ?");
    // Client type 7 has planet names and name lists of its own.
    if (SystemUtil::clientType == 7) {
        set(107, Texts{"Rồng đất", "Rồng xanh", "Rồng đỏ"});
        set(397, TextLists{{"Meldis", "Parvo", "Ustreb"}, {"Folmi", "Restag", "Nubre"}, {"Halvik", "Emsor", "Quelbo"}});
    }
}

// Restores the two strings that loadTexts quotes, and nothing else: the table entries and the
// client type are left as they are. Entries 76 and 185 therefore keep their earlier wording until
// loadTexts runs again, so a full return to the starting texts needs this call first and the fill
// after it.
void VietnameseTexts::resetState() {
    // Must stay identical to the initializer of siteText in the class, line break and following
    // space included, or the state after a reset would differ from the state at program start.
    siteText = "Tải Game Tại\n Orvante";
    // The same pairing holds for this caption and its initializer. Entry 185 is this string with
    // nothing added, so an owner that changes the caption changes the whole entry at the next
    // fill.
    modFunctionsCaption = "Chức Năng MOD";
}
